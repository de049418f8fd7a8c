/*
 * Finds the extreme elements of a one-based index range, builds powers of ten in a loop and rounds
 * integers up to a few leading digits. Both searches share one template and differ in the
 * comparison they pass. The rounding works in 64 bits and returns to 32 bits at the end.
 */
#include "devlib/util/numeric.hpp"

#include <algorithm>
#include <limits>

namespace {

// Index i (1-based) kept inside 1..size.
std::size_t clamped(std::span<const std::int32_t> array, std::int32_t index) {
    // The array must not be empty: std::clamp needs a lower bound that is not above the upper one.
    // find_in_range returns before calling when there are no elements.
    const std::int64_t highest = static_cast<std::int64_t>(array.size());
    return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 1, highest));
}

template <typename Better>
std::int32_t find_in_range(std::span<const std::int32_t> array, std::int32_t last, std::int32_t first,
                           Better better) {
    if (array.empty()) return 0;
    const std::size_t from = clamped(array, first);
    std::int32_t best = array[from - 1];
    if (last < first) return best;
    const std::size_t to = clamped(array, last);
    for (std::size_t i = from + 1; i <= to; ++i)
        if (better(array[i - 1], best)) best = array[i - 1];
    return best;
}

std::int32_t saturated(std::int64_t value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, lowest, highest));
}

}  // namespace

double compute_power_of_ten(std::int32_t n) {
    double result = 1.0;
    if (n > 0)
        for (std::int32_t i = 0; i < n; ++i) result *= 10.0;
    else
        for (std::int32_t i = 0; i > n; --i) result /= 10.0;
    return result;
}

std::int32_t find_max_in_range(std::span<const std::int32_t> array, std::int32_t last, std::int32_t first) {
    return find_in_range(array, last, first, [](std::int32_t a, std::int32_t b) { return a > b; });
}

std::int32_t find_min_in_range(std::span<const std::int32_t> array, std::int32_t last, std::int32_t first) {
    return find_in_range(array, last, first, [](std::int32_t a, std::int32_t b) { return a < b; });
}

std::int32_t round_up_significant(std::int32_t value, std::int32_t n) {
    if (value == 0) return 0;
    // Widened before the sign is changed, because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    // Digit count D: the smallest power of ten not below the magnitude.
    std::int64_t d = 0;
    // 12345 gives 5. An exact power counts one less, 1000 giving 3, which is harmless as it
    // divides evenly by the smaller step.
    for (std::int64_t power = 1; power < magnitude; power *= 10) ++d;
    if (n >= d) return value;
    // A step of 10^11 or more is beyond any 32-bit result.
    if (d - n > 10) return value < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    std::int64_t step = 1;
    for (std::int64_t i = 0; i < d - n; ++i) step *= 10;
    // For -12345 with n = 2 the step is 1000 and the quotient 12. A remainder is left, so it
    // becomes 13 and the result is -13000.
    std::int64_t quotient = magnitude / step;
    if (magnitude > quotient * step) ++quotient;
    return saturated(value < 0 ? -quotient * step : quotient * step);
}
