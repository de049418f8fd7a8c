#pragma once
// The background curve of a plot: a yellow staircase over channels blo..bhi
// that holds each channel's value across the channel, mirrored into
// PostScript. The values come from the numeric core's evaluation of a
// background; this side only draws them.
#include <cstdint>
#include <span>

namespace display {

// The plot a curve is drawn over.
struct CurvePlot {
    std::int16_t low = 0, high = 0;               // channel window
    std::int16_t mode = 0;                        // Y-scale mode (2 and 6 logarithmic)
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // frame
};

// lower/upper: the counts limits (upper is raised to lower + 2 when not above
// it). values[i]: the background at channel blo + i, a whole number; the curve
// ends at blo + values.size() - 1. Sets background_drawn.
void draw_background_curve(std::int32_t& lower, std::int32_t& upper, const CurvePlot& plot,
                           std::int32_t blo, std::span<const float> values);

}  // namespace display
