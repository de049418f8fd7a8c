/*
 * Works out on its own copy of the loop's values which spectra a command is meant for, and returns
 * that copy together with flags for the side effects. The right-click rule from the command's
 * table row selects the branch. RST and the all_spectra commands return before the selector logic
 * at the end.
 */
#include "analysis/app/pre_pass.hpp"

#include "analysis/display/command_table.hpp"

using namespace state;

namespace app {

namespace {

bool is(const CommandCode& code, std::string_view name) { return code_is(code, name); }

// Codes without a row (CR, a plot click) follow the plain rule.
display::RightClickRule right_click_rule(const CommandCode& code) {
    const std::optional<display::CommandRow> row = display::find_command_row(code.view());
    return row ? row->right_click : display::RightClickRule{};
}

}  // namespace

PrePassOutcome decide_pre_pass(PrePassValues v) {
    PrePassOutcome out;
    v.apply_to_all = false;
    const bool right = v.mouse_button == 2;
    const display::RightClickRule rule = right_click_rule(v.code);
    using display::RightClick;

    // A right click is turned into button 1 with the keep flag set, so the tests for button 2
    // further down do not take it as a request for all spectra. Any other button drops an earlier
    // keep.
    if (rule.kind == RightClick::keep_peak_search) {
        v.peak_search_keep = false;
        if (right) {
            v.peak_search_keep = true;
            if (!v.pf_cell_lit) out.paint_pf_green = true;
            v.pf_cell_lit = true;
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
    if (rule.kind == RightClick::all_spectra) {
        if (v.selector == 0 || right) v.apply_to_all = true;
        v.mouse_button = 1;
        out.show_all = v.apply_to_all;
        out.values = v;
        return out;
    }
    if (rule.kind == RightClick::help_button) {
        // The button is saved before it is overwritten, because the rest of the pass sees button
        // 1.
        v.help_click_button = v.mouse_button;
        v.mouse_button = 1;
    }
    const bool several_loaded = v.loaded_count > 1;
    const bool several_shown = v.display_count > 1;
    const bool display_single = rule.kind == RightClick::display_single;
    if (display_single && v.mouse_button == 2 && !several_loaded && !several_shown) {
        out.values = v;
        out.go_to = LoopEntry::loop_top_keep_message;
        return out;
    }

    // Loaded spectra take precedence over shown ones: with 3 loaded and 2 shown,
    // all_when_several_loaded decides and the other rule is not consulted.
    if (v.mouse_button == 2 && (several_loaded || several_shown)) {
        if (display_single) {
            if (several_loaded && v.selector == 0) v.code.assign("ADD");
        } else if (several_loaded ? rule.all_when_several_loaded : rule.all_when_several_shown) {
            v.selector = 0;
        }
    } else if (display_single && v.selector == 0 && several_loaded) {
        out.reset_display_state = true;
        v.code.assign("ADD");
    }

    // This test must follow the block above, which may just have set the selector to 0.
    if (v.selector == 0) {
        v.apply_to_all = true;
        if (is(v.code, "ADD")) {
            // With one spectrum there is nothing to walk over: ADD leaves the display as it is.
            if (v.loaded_count > 1) {
                v.selected_spectrum = v.current_spectrum;
                v.display_count = 0;
                v.current_slot = 0;
            }
        } else {
            // Steps to the next loaded spectrum with wrap-around: with 4 loaded, current 4 gives
            // 5, which becomes 1.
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
