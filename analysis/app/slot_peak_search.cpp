/*
 * Runs the requested peak searches ahead of the drawing, so that the plots can label what was just
 * found. Results travel from search_requested_slots through the Records' found_peaks into
 * redraw_plots.
 */
#include "analysis/app/slot_peak_search.hpp"

#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/peak_search.hpp"

using namespace state;

namespace app {

void search_requested_slots(const Records& records, float reference_fwhm, SlotPeakLists& found) {
    const CommandLoopState& state = records.loop;
    for (int slot = 1; slot <= records.display.list.count && slot <= kSlotCount; ++slot) {
        // A slot without a request keeps whatever its list in found already holds; it is not
        // emptied here.
        if (!state.peak_search_request[slot]) continue;
        std::int16_t lo = 0, hi = 0;
        app::slot_plot_window(records, slot, lo, hi);
        const int spectrum = records.display.list.spectrum[slot];
        const specfiles::Calibration cal = display::calibration_of(records.spectra.calibration, spectrum);
        peaks::search_peaks(records, lo, hi, records.display.spinners.value[spinner_pf], spectrum, cal, reference_fwhm,
                            found.slot[slot]);
    }
}

LoopEntry redraw_plots_with_peak_search(LoopEntry entry, Records& records, display::Services& services) {
    // found_peaks belongs to the same Records that the search reads as const, so its contents
    // change during the call.
    search_requested_slots(records, records.fit.reference_fwhm, records.found_peaks);
    return app::redraw_plots(entry, records, services, records.found_peaks);
}

}  // namespace app
