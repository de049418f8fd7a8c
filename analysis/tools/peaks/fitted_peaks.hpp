#pragma once
// The fitted curve over a plot: the sum of the fitted peaks on the background
// (colour 10), or each peak alone (colour 14); mirrored into the PostScript
// copy through the drawing surface.
#include <cstdint>
#include <span>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

enum class FittedCurves { sum, each_peak };

// A fit as its curves are drawn: low..high the fit range; background count
// and coefficients as the fit used them; peaks the number of fitted peaks, of
// the asymmetric shape or not.
struct FittedMultiplet {
    std::int32_t low = 0, high = 0;
    FitBackground background;
    std::int32_t peaks = 0;
    PeakValues parameters;
    bool asymmetric = false;
};

// view: the plot (its upper counts limit raised to lower + 2 when not above it).
void draw_fitted_peaks(const display::DrawingSurface& surface, const display::PlotView& view,
                       const FittedMultiplet& fit, FittedCurves curves);

}  // namespace peaks
