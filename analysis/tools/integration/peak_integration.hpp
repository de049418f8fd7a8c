#pragma once
// The IP command's tool: integration of a region of the plotted spectrum over
// its background.
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace integration {

// Over the loop's stored backgrounds, for the loaded spectra; APPLY TO ALL is
// only read; a first click into another plot moves the current slot there and
// selects its spectrum. A region recorded goes to its spectrum's open report;
// the X-ray lines near its energy are listed into the labels' records. The
// fit settings' reference FWHM parts the lines and their typed limits may set
// its width flags.
void integrate_region(state::Records& records, display::Services& services);

}  // namespace integration
