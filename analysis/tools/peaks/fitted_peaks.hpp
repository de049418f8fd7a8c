#pragma once
// The fitted curve over a plot: the sum of the fitted peaks on the background
// (colour 10), or each peak alone (colour 14); mirrored into the PostScript
// file while postscript_active is set.
#include <cstdint>
#include <span>

#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

enum class FittedCurves { sum, each_peak };

// lower, upper: counts limits of the plot (upper raised to lower + 2 when not
// above it); view_low..view_high the plotted window; low..high the fit range;
// mode the slot's scale mode; x0..y1 the frame; background count and
// coefficients as the fit used them; peaks the number of fitted peaks.
void draw_fitted_peaks(std::int32_t lower, std::int32_t upper, std::int16_t view_low,
                       std::int16_t view_high, std::int32_t low, std::int32_t high, std::int16_t mode,
                       std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                       std::int16_t background_count, std::span<const float> background,
                       std::int32_t peaks, FittedCurves curves, PeakValues parameters);

}  // namespace peaks
