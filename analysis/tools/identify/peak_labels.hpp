#pragma once
// Labels of the peaks found (or of the X-ray lines listed) over a plot, and
// their identification against the gamma-line library.
#include "analysis/display/plot_view.hpp"

namespace identify {

void label_lines_and_identify(const display::PlotView& view, bool xray);

}  // namespace identify
