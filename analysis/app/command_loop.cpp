/*
 * Runs the command cycle as a state machine whose state is a LoopEntry. Display entries go to the
 * redraw, which answers with the next entry; the others lead from the loop top through reading a
 * command and the pre-pass to the dispatch. The handler found in the dispatch list returns the
 * entry that continues the cycle. The steps share records.loop, where command_code carries the
 * command from the reader through the pre-pass to the handler. The cycle ends on start_menu,
 * exit_program or a closed window.
 */
#include "analysis/app/command_loop.hpp"

#include <array>
#include <string>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/postscript_handoff.hpp"
#include "analysis/app/pre_pass.hpp"
#include "analysis/app/slot_peak_search.hpp"
#include "analysis/app/value_cells.hpp"
#include "analysis/app/view_commands.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/app/loop_click.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/tools/output/postscript_open.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/session.hpp"

using namespace state;
using namespace display;
using namespace output;
using namespace files;

namespace app {

namespace {

// Pairs a command code with the handler in the one signature the loop can call; handlers with
// fewer parameters are wrapped by the adapters below.
struct DispatchEntry {
    std::string_view code;
    DispatchedHandler handler;
};

// Most handlers need only the records, some the services too; the ones that
// start a tool get the tools as well.
template <CommandHandler handler>
LoopEntry records_only(Records& records, Services&, const ToolCalls&) {
    return handler(records);
}

// The handler is a template argument, so each instance is a plain function whose address fits the
// constexpr-style table without any stored state.
template <LoopEntry (*handler)(Records&, Services&)>
LoopEntry without_tools(Records& records, Services& services, const ToolCalls&) {
    return handler(records, services);
}

// The order in which codes are tested; the first match runs.
const std::array<DispatchEntry, 22> kDispatchList = {{
    {"RMV", records_only<handle_remove>},
    {"ADD", records_only<handle_add>},
    {"OVL", records_only<handle_overlay>},
    {"NEW", records_only<handle_new>},
    {"DS", records_only<handle_display_single>},
    {"YSC", without_tools<handle_y_scale>},
    {"EXP", without_tools<handle_expand>},
    {"RET", without_tools<handle_return>},
    {"REV", records_only<handle_reverse>},
    {"COM", records_only<handle_compress>},
    {"RFR", records_only<handle_refresh_mode>},
    {"MOD", records_only<handle_refresh_mode>},
    {"TXT", handle_text},
    {"BGR", without_tools<handle_background>},
    {"IP", without_tools<handle_integrate>},
    {"FIT", handle_fit},
    {"MV", without_tools<handle_move>},  // MVL, MVR, MVC: the first two characters
    {"PFI", handle_peak_find},
    {"CR", without_tools<handle_channel_readout>},
    {"HEL", handle_help},
    {"COP", handle_copy},
    {"QUI", handle_quit},
}};

// These four entries mean drawing; run_command_loop tests for them before its switch, so the
// switch does not handle them.
bool is_display_entry(LoopEntry entry) {
    return entry == LoopEntry::rebuild_screen || entry == LoopEntry::replot_all ||
           entry == LoopEntry::replot_in_scope || entry == LoopEntry::plot_slots;
}

// An unknown or blank code has no handler and simply leads back to the loop top.
LoopEntry dispatch(Records& records, Services& services, const ToolCalls& tools) {
    const DispatchedHandler handler = find_command_handler(records.loop.command_code);
    if (handler == nullptr) return LoopEntry::loop_top;
    return handler(records, services, tools);
}

// The window was closed: the QUIT path without its question. A mirrored plot
// already written is finished and kept, since nobody is left to be asked.
LoopEntry leave_closed_window(Records& records, Services& services) {
    if (postscript_file_open(records.page)) {
        // The axis titles must be written while the file is still open, so they come before the
        // close.
        write_postscript_axis_titles(records.page, records.display, saturate_to_int32(records.fit.reference_fwhm * 4.0));
        close_postscript_file(records, services);
    }
    DrawingSurface(records.page).stop_mirror();
    return LoopEntry::exit_program;
}

void read_command(Records& records, Services& services) { app::read_loop_click(records, services); }

}  // namespace

// The codes are compared one by one, except "MV", which looks at the first two characters only.
// MVL, MVR and MVC therefore share one entry, while RMV cannot match it because its first
// character is R.
DispatchedHandler find_command_handler(const CommandCode& code) {
    for (const DispatchEntry& entry : kDispatchList) {
        if (entry.code == "MV") {
            if (code.at(1) == 'M' && code.at(2) == 'V') return entry.handler;
        } else if (code_is(code, entry.code)) {
            return entry.handler;
        }
    }
    return nullptr;
}

// Copies the state into plain values, lets decide_pre_pass work on them alone, then carries out
// the side effects it asked for and writes the values back. The loaded count and the current
// spectrum are input only, and apply_to_all is output only.
std::optional<LoopEntry> run_pre_pass(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    PrePassValues values;
    values.code = state.command_code;
    values.mouse_button = state.mouse_button;
    values.selector = display.spinners.value[spinner_spectrum];
    values.loaded_count = state.loaded_count;
    values.display_count = display.list.count;
    values.current_slot = state.current_slot;
    values.selected_spectrum = state.selected_spectrum;
    values.current_spectrum = state.current_spectrum;
    values.peak_search_keep = state.peak_search_keep;
    values.pf_cell_lit = state.pf_cell_lit;
    values.help_click_button = state.help_click_button;
    state.selector_cell_text.assign("   ");

    const PrePassOutcome outcome = decide_pre_pass(values);
    const PrePassValues& v = outcome.values;
    if (outcome.paint_pf_green) paint_pf_cell(records, 2);
    if (outcome.reset_marks) {
        state.peak_label_count = 0;
        state.text_annotation_count = 0;
        // Runs over the old display count, because the new one is written back further down; thus
        // slots that are about to leave the display lose their request too.
        for (int slot = 1; slot <= display.list.count && slot <= kSlotCount; ++slot) {
            state.peak_search_request[slot] = false;
        }
        paint_reset_cell(records, 1);
    }
    // Must come before the write-back below, so that the decided values win over whatever the
    // reset puts into the same fields.
    if (outcome.reset_display_state) reset_display_state(records, state.current_spectrum);

    state.command_code = v.code;
    state.mouse_button = v.mouse_button;
    display.spinners.value[spinner_spectrum] = v.selector;
    display.list.count = v.display_count;
    state.current_slot = v.current_slot;
    state.selected_spectrum = v.selected_spectrum;
    state.apply_to_all = v.apply_to_all;
    state.peak_search_keep = v.peak_search_keep;
    state.pf_cell_lit = v.pf_cell_lit;
    state.help_click_button = v.help_click_button;

    if (outcome.show_all) {
        state.selector_cell_text.assign("ALL");
        paint_selector_cell(records);
    }
    // An empty result tells the loop to dispatch the command code just written back.
    return outcome.go_to;
}

LoopEntry run_command_loop(Records& records, Services& services, const ToolCalls& tools, LoopEntry entry) {
    CommandLoopState& state = records.loop;
    for (;;) {
        // Tested on every turn, so a window closed during a redraw or a handler ends the loop at
        // the next step.
        if (platform::quit_requested()) return leave_closed_window(records, services);
        if (is_display_entry(entry)) {
            entry = redraw_plots_with_peak_search(entry, records, services);
            continue;
        }
        switch (entry) {
            case LoopEntry::loop_top:
                state.click_mode = 0;
                // The hand-off comes before the mirror is stopped in the next state. When it
                // reports true, the message line and keep_message are both left as they are.
                if (!hand_off_drawn_copy(records, services)) {
                    // keep_message protects a message for one pass only: a nonzero value skips the
                    // blanking once and is then cleared.
                    if (state.keep_message == 0) services.show_message(" ", 1);
                    state.keep_message = 0;
                }
                entry = LoopEntry::loop_top_keep_message;
                break;
            case LoopEntry::loop_top_keep_message:
                // Handlers that return read_next_command skip this state, so they must clear the
                // command code themselves if it is not to remain.
                state.command_code = CommandCode{};
                DrawingSurface(records.page).stop_mirror();
                records.display.counts_title_x = -50;
                refresh_value_cells(records);
                entry = LoopEntry::read_next_command;
                break;
            case LoopEntry::read_next_command:
                read_command(records, services);
                // Tested again straight after the wait for input, so that nothing read while the
                // window was closing is dispatched.
                if (platform::quit_requested()) return leave_closed_window(records, services);
                entry = run_pre_pass(records).value_or(LoopEntry::dispatch_again);
                break;
            case LoopEntry::dispatch_again:
                entry = dispatch(records, services, tools);
                break;
            case LoopEntry::start_menu:
            case LoopEntry::exit_program:
                return entry;
            default:
                entry = LoopEntry::loop_top;
                break;
        }
    }
}

}  // namespace app
