#pragma once
// The small raised panel in the top left corner of a plot with the centroid
// energy, net area and error of an integrated region; mirrored into the
// PostScript copy (outlines and texts) through the drawing surface.
#include <cstdint>
#include <string>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/state/records.hpp"

namespace identify {

// frame: the plot's frame (its left, right and top pixel are used).
// It stands where the records' screen layout puts it.
void show_peak_info(const state::Records& records, const display::DrawingSurface& surface, float e,
                    std::int32_t net, std::int32_t err, const display::PlotFrame& frame);

// The seven characters the panel shows for a centroid energy: F8.3 below 100
// keV, F8.2 below 10000, else F8.1, its last digit cut.
std::string centroid_text(float e);

}  // namespace identify
