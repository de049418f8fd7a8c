#pragma once
// Truncation of a real toward zero into a 32-bit count. Values beyond the
// 32-bit range saturate instead of overflowing; NaN gives 0.
#include <cmath>
#include <cstdint>

namespace sim {

inline std::int32_t truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(value);
}

// trunc(x + 0.5) in 32-bit reals, the rounding of the event counts.
inline std::int32_t round_half_up(float value) { return truncate_to_int(value + 0.5f); }

}  // namespace sim
