/*
 * Turns the counts of a window into axis limits, and axis positions back into counts.
 * compute_y_limits takes the extremes of the work spectrum through counts_limits_from_data and
 * stores the result per slot, where modes 5 and 6 read it back. Logarithmic axes get their decades
 * from count_log_decades, which map_pixel_to_counts also uses.
 */
#include "analysis/display/plot_scale.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "analysis/state/records.hpp"
#include "devlib/util/numeric.hpp"

using namespace state;

namespace display {

namespace {

constexpr float kHeadroom = 1.05f;  // held in single precision: 20 stays 20, 9000 gives 9449

// 2^|z| applied to a limit: multiplied for z < 0, divided (truncating) for z > 0.
std::int32_t zoomed(std::int32_t limit, std::int16_t zoom_exponent) {
    const int shift = std::abs(static_cast<int>(zoom_exponent));
    if (shift == 0) return limit;
    if (zoom_exponent > 0) {
        // A divisor of 2^31 does not fit the 32-bit shift below.
        if (shift >= 31) return 0;
        return limit / (std::int32_t{1} << shift);
    }
    // The cap keeps the factor finite; an infinite one would turn a limit of 0 into NaN. Exponent
    // -2 takes 500 to 2000, and +2 takes it to 125.
    const double scaled = static_cast<double>(limit) * std::ldexp(1.0, std::min(shift, 64));
    return saturate_to_int32(scaled);
}

}  // namespace

CountsLimits counts_limits_from_data(std::int16_t mode, std::int32_t largest,
                                     std::int32_t smallest, std::int16_t zoom_exponent) {
    CountsLimits limits;
    // 64-bit product: the largest counts would overflow 32 bits.
    limits.upper = saturate_to_int32(static_cast<double>(largest) * static_cast<double>(kHeadroom));
    limits.upper = round_up_significant(limits.upper, 1);
    if (mode == 1 && limits.upper == 1) limits.upper = 2;
    if (limits.upper < 1) limits.upper = 1;
    limits.lower = round_up_significant(smallest, 1);
    if (limits.lower > 0 && mode != 2) limits.lower = 0;  // a log axis keeps its lowest count
    if (mode == 3 || mode == 4) {
        limits.lower = zoomed(limits.lower, zoom_exponent);
        limits.upper = zoomed(limits.upper, zoom_exponent);
    }
    return limits;
}

// Limits are worked out afresh from the data, so repeated calls do not compound the zoom. Storing
// them replaces the slot's earlier limits, including any the user set.
void compute_y_limits(Records& records, std::int16_t mode, std::int32_t& ymin, std::int32_t& ymax, std::int16_t lo,
                      std::int16_t hi, int slot) {
    if (mode == 5 || mode == 6) {
        ymin = records.display.y_limits.lower[slot];
        ymax = records.display.y_limits.upper[slot];
        return;
    }
    const auto counts = records.spectra.work.counts.all();
    const CountsLimits limits =
        counts_limits_from_data(mode, find_max_in_range(counts, hi, lo),
                                find_min_in_range(counts, hi, lo), records.display.views.zoom_exponent[slot]);
    ymin = limits.lower;
    ymax = limits.upper;
    records.display.y_limits.lower[slot] = ymin;
    records.display.y_limits.upper[slot] = ymax;
}

void count_log_decades(std::int16_t mode, std::int32_t ymax, std::int32_t ymin, std::int32_t& top,
                       std::int32_t& base, std::int32_t& decades) {
    if (!is_log_scale(mode)) return;
    const double highest = std::log10(std::max<double>(ymax, 1.0));
    // The integer division is 1 for mode 6 and 0 for mode 2, which gives mode 2 one decade more:
    // ymax 1000 gives a top of 4 in mode 2 and 3 in mode 6.
    top = saturate_to_int32(highest - (mode / 6) + 1.5);
    base = ymin > 0 ? saturate_to_int32(std::log10(static_cast<double>(ymin))) : 0;
    decades = top - base;
}

void map_pixel_to_counts(std::int32_t& counts, std::int32_t y, std::int32_t ymax,
                         std::int32_t ymin, std::int32_t y0, std::int32_t y1, std::int16_t mode) {
    const std::int32_t height = y1 - y0;
    if (height <= 0) return;
    // 0 at the bottom row, 1 at the top. For a frame from 100 to 500, row 200 gives 0.75, which is
    // 6750 counts on a linear axis from 0 to 9000.
    const double fraction = static_cast<double>(y1 - y) / height;
    counts = saturate_to_int32(fraction * (static_cast<double>(ymax) - ymin) + ymin + 0.5);
    if (ymax >= 1 && is_log_scale(mode)) {
        std::int32_t top = 0, base = 0, decades = 0;
        count_log_decades(mode, ymax, ymin, top, base, decades);
        // Interpolates the exponent instead of the counts: 0.75 of decades 0 to 3 is 2.25, or 177
        // counts.
        const double exponent = fraction * (top - base) + base;
        counts = saturate_to_int32(std::pow(10.0, exponent));
    }
}

}  // namespace display
