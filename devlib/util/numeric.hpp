#pragma once
// Small integer and real routines of the plot scaling.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

// 10 to the power n by repeated multiplication or division (no table).
double compute_power_of_ten(std::int32_t n);

// The largest (smallest) element from index first to index last, 1-based;
// the first index's element when last < first. Indexes are kept inside the
// array; an empty array gives 0.
std::int32_t find_max_in_range(std::span<const std::int32_t> array, std::int32_t last, std::int32_t first);
std::int32_t find_min_in_range(std::span<const std::int32_t> array, std::int32_t last, std::int32_t first);

// value rounded away from zero to n significant digits; a result beyond
// 32 bits is held at the largest (smallest) 32-bit value.
std::int32_t round_up_significant(std::int32_t value, std::int32_t n);

// A real value truncated toward zero into 32 bits, held at the limits (NaN: 0).
inline std::int32_t saturate_to_int32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
