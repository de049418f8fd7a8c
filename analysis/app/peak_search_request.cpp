/*
 * Flags the current slot for a peak search, or every displayed slot when the command applies to
 * all and several are shown, then sends the loop to replot.
 */
#include "analysis/app/peak_search_request.hpp"

#include "analysis/state/records.hpp"

namespace app {

LoopEntry request_peak_search(CommandLoopState& state) {
    state.redraw_scope = 1;
    state.peak_search_request[state.current_slot] = true;
    if (state.apply_to_all && display_list.count > 1) {
        for (int slot = 1; slot <= display_list.count; ++slot) state.peak_search_request[slot] = true;
        state.redraw_scope = 0;
        state.current_spectrum = display_list.spectrum[1];
    }
    return LoopEntry::replot_in_scope;
}

}  // namespace app
