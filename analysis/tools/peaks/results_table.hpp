#pragma once
// The table of energy, FWHM and net area of the fitted peaks in the upper
// part of a plot, six peaks to a block; mirrored into the PostScript file
// while postscript_active is set.
#include <cstdint>

#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

// low: the fit range's low channel; x0, x1, y0: the plot frame; a, b, c the
// spectrum's calibration. In a narrow plot the blocks after the first are
// shown one by one in the same place, each after "CONTINUE ? (Y/N)"; the
// result tells whether that question was asked (the caller then redraws its
// menu buttons, which the question covered).
bool draw_results_table(std::int32_t low, std::int32_t x0, std::int32_t x1, std::int32_t y0, float a,
                        float b, float c, std::int32_t peaks, PeakValues parameters);

}  // namespace peaks
