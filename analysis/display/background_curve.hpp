#pragma once
// The background curve of a plot: a yellow staircase over channels blo..bhi
// that holds each channel's value across the channel, mirrored into
// PostScript. The values come from the numeric core's evaluation of a
// background; this side only draws them.
#include <cstdint>
#include <span>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/state/display_records.hpp"

namespace display {

// plot: the frame, channel window, counts limits and Y-scale mode drawn over.
// values[i]: the background at channel blo + i, a whole number; the curve ends
// at blo + values.size() - 1. Sets the display's background_drawn. Returns the upper counts
// limit, raised to lower + 2 when it is not above lower.
std::int32_t draw_background_curve(const DrawingSurface& surface, state::DisplayRecords& display, const PlotView& plot,
                                   std::int32_t blo, std::span<const float> values);

}  // namespace display
