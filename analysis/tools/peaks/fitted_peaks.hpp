#pragma once
// The fitted curve over a plot: the sum of the fitted peaks on the background
// (colour 10), or each peak alone (colour 14); mirrored into the PostScript
// copy through the drawing surface.
#include <cstdint>
#include <span>

#include "analysis/display/plot_view.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

enum class FittedCurves { sum, each_peak };

// view: the plot (its upper counts limit raised to lower + 2 when not above
// it); low..high the fit range; background count and coefficients as the fit
// used them; peaks the number of fitted peaks, of the asymmetric shape or not.
void draw_fitted_peaks(const display::PlotView& view, std::int32_t low, std::int32_t high, FitBackground background,
                       std::int32_t peaks, FittedCurves curves, PeakValues parameters, bool asymmetric);

}  // namespace peaks
