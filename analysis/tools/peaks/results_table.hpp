#pragma once
// The table of energy, FWHM and net area of the fitted peaks in the upper
// part of a plot, six peaks to a block; mirrored into the PostScript file
// through the drawing surface.
#include <cstdint>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

// plot: the plot's frame (left, right and top) and the spectrum's
// calibration; low: the fit range's low channel; asymmetric: the peaks' shape
// (the areas follow it). In a narrow plot the blocks after the first are
// shown one by one in the same place, each after "CONTINUE ? (Y/N)"; the
// result tells whether that question was asked (the caller then redraws its
// menu buttons, which the question covered).
bool draw_results_table(const state::Records& records, display::Services& services,
                        const display::DrawingSurface& surface, const display::PlotView& plot, std::int32_t low,
                        std::int32_t peaks, PeakValues parameters, bool asymmetric);

}  // namespace peaks
