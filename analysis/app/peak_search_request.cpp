/*
 * Marks slots for a peak search and returns the loop entry that replots; the search itself does
 * not run here. redraw_scope is 1 for the current slot alone and 0 once all listed slots are
 * marked.
 */
#include "analysis/app/peak_search_request.hpp"

#include "analysis/state/records.hpp"

using namespace state;

namespace app {

LoopEntry request_peak_search(Records& records) {
    CommandLoopState& state = records.loop;
    const DisplayList& list = records.display.list;
    state.redraw_scope = 1;
    state.peak_search_request[state.current_slot] = true;
    if (state.apply_to_all && list.count > 1) {
        for (int slot = 1; slot <= list.count; ++slot) state.peak_search_request[slot] = true;
        state.redraw_scope = 0;
        state.current_spectrum = list.spectrum[1];
    }
    return LoopEntry::replot_in_scope;
}

}  // namespace app
