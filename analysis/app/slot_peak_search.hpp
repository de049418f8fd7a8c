#pragma once
// The peak search of a display pass, run before the pass draws: every shown
// slot that asked for a search gets the peaks of the window it is drawn over.
#include "analysis/app/display_pass.hpp"
#include "analysis/state/records.hpp"

namespace app {

void search_requested_slots(const state::Records& records, float reference_fwhm, state::SlotPeakLists& found);

// The display pass with the searches it labels: search_requested_slots into
// the Records' found_peaks, then app::redraw_plots.
state::LoopEntry redraw_plots_with_peak_search(state::LoopEntry entry, state::Records& records,
                                               display::Services& services);

}  // namespace app
