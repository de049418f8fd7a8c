#pragma once
// The counts axis of a plot: the counts limits of a display slot, the decades
// of a logarithmic axis, and the counts shown at a screen row. The curve, the
// frame and every tool that reads a plot back use this one mapping.
#include <cstdint>

#include "devlib/util/numeric.hpp"  // saturate_to_int32

namespace state {
struct Records;
}

namespace display {

// The counts limits from the data of a window: largest and smallest count,
// Y-scale mode (1-4) and zoom exponent (modes 3 and 4).
struct CountsLimits {
    std::int32_t lower = 0, upper = 0;
    bool operator==(const CountsLimits&) const = default;
};
CountsLimits counts_limits_from_data(std::int16_t mode, std::int32_t largest,
                                     std::int32_t smallest, std::int16_t zoom_exponent);

// Limits of slot for the window lo..hi of the work spectrum; modes 5 and 6 take
// the user's limits of the display's y_limits. Stores them into y_limits(slot).
void compute_y_limits(state::Records& records, std::int16_t mode, std::int32_t& ymin, std::int32_t& ymax,
                      std::int16_t lo, std::int16_t hi, int slot);

inline bool is_log_scale(std::int16_t mode) { return mode == 2 || mode == 6; }

// Modes 2 and 6: the decade exponents at the top and bottom of the axis and
// their difference. Other modes leave the three values as they are.
void count_log_decades(std::int16_t mode, std::int32_t ymax, std::int32_t ymin, std::int32_t& top,
                       std::int32_t& base, std::int32_t& decades);

// Counts shown at screen row y of the frame y0 (top) .. y1 (bottom); counts
// stays as it is when the frame has no height.
void map_pixel_to_counts(std::int32_t& counts, std::int32_t y, std::int32_t ymax,
                         std::int32_t ymin, std::int32_t y0, std::int32_t y1, std::int16_t mode);

}  // namespace display
