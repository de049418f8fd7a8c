/*
 * Chains the spectrum, display and fit resets, then clears the command-loop state.
 */
#include "analysis/state/records.hpp"

void reset_all_records() {
    reset_spectrum_records();
    reset_display_records();
    reset_fit_records();
    command_loop_state = {};
}
