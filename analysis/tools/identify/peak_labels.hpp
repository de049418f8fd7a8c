#pragma once
// Labels of the peaks found (or of the X-ray lines listed) over a plot, and
// their identification against the gamma-line library.
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace identify {

// The labels come from the records' peak list or X-ray line table. The
// identification fits with the fit settings' shape and reference FWHM; it runs
// when the display's FIT cell asks for APA or API.
void label_lines_and_identify(const state::Records& records, display::Services& services,
                              const display::DrawingSurface& surface, const display::PlotView& view, bool xray);

}  // namespace identify
