/*
 * Turns button, selector and the loaded and shown counts into the final command, its scope and the
 * side effects the loop must carry out. Work is done on the by-value copy v, which goes back in
 * out.values on each return. The order matters: commands with their own meaning for the right
 * button are settled first, then a right click becomes selector 0, and the last step acts on
 * selector 0 alone.
 */
#include "analysis/app/pre_pass.hpp"

using namespace state;

namespace app {

namespace {

bool is(const CommandCode& code, std::string_view name) { return code_is(code, name); }

bool is_move(const CommandCode& code) { return code.at(1) == 'M' && code.at(2) == 'V'; }

}  // namespace

PrePassOutcome decide_pre_pass(PrePassValues v) {
    PrePassOutcome out;
    v.apply_to_all = false;
    const bool right = v.mouse_button == 2;

    if (is(v.code, "PFI")) {
        v.peak_search_keep = false;
        if (right) {
            v.peak_search_keep = true;
            if (!v.pf_cell_lit) out.paint_pf_green = true;
            v.pf_cell_lit = true;
            // Resetting the button keeps this right click from being read as "all spectra" further
            // down.
            v.mouse_button = 1;
        }
    }
    if (is(v.code, "RST")) {
        out.reset_marks = true;
        v.pf_cell_lit = false;
        out.values = v;
        out.go_to = LoopEntry::loop_top_keep_message;
        return out;
    }
    if (is(v.code, "COM") || is_move(v.code)) {
        if (v.selector == 0 || right) v.apply_to_all = true;
        v.mouse_button = 1;
        out.show_all = v.apply_to_all;
        out.values = v;
        return out;
    }
    if (is(v.code, "HEL")) {
        // The real button is saved for the help command before it is reset to 1.
        v.help_click_button = v.mouse_button;
        v.mouse_button = 1;
    }
    const bool several_loaded = v.loaded_count > 1;
    const bool several_shown = v.display_count > 1;
    if (is(v.code, "DS") && v.mouse_button == 2 && !several_loaded && !several_shown) {
        out.values = v;
        out.go_to = LoopEntry::loop_top_keep_message;
        return out;
    }

    if (v.mouse_button == 2 && (several_loaded || several_shown)) {
        if (is(v.code, "BGR") || is(v.code, "IP") || is(v.code, "FIT")) {
            v.selector = 0;
        } else if (several_loaded) {
            // A right click on DS turns into ADD only if the selector already says ALL; with a
            // spectrum number selected, DS stays as it is.
            if (is(v.code, "DS") && v.selector == 0) {
                v.code.assign("ADD");
            } else if (is(v.code, "ADD") || is(v.code, "OVL") || is(v.code, "RMV") || is(v.code, "EXP") ||
                       is(v.code, "RFR") || is(v.code, "MOD")) {
                v.selector = 0;
            }
        } else if (!is(v.code, "DS") && !is(v.code, "ADD")) {
            v.selector = 0;
        }
    } else if (is(v.code, "DS") && v.selector == 0 && several_loaded) {
        out.reset_display_state = true;
        v.code.assign("ADD");
    }

    if (v.selector == 0) {
        v.apply_to_all = true;
        if (is(v.code, "ADD")) {
            // With one spectrum there is nothing to walk over: ADD leaves the display as it is.
            if (v.loaded_count > 1) {
                // Count and slot start from 0 so that ADD refills the display from empty.
                v.selected_spectrum = v.current_spectrum;
                v.display_count = 0;
                v.current_slot = 0;
            }
        } else {
            // Moves on to the next spectrum and wraps: with 3 loaded and 3 current, 4 becomes 1.
            v.selected_spectrum = v.current_spectrum + 1;
            if (v.selected_spectrum > v.loaded_count) v.selected_spectrum = 1;
            v.current_slot = 1;
        }
    }
    out.show_all = v.apply_to_all;
    out.values = v;
    return out;
}

}  // namespace app
