#pragma once
// How the command loop and its handlers talk: a handler runs to completion and
// returns the point where the loop goes on. The loop is one flat loop over
// this value, so a long session never grows the stack.
#include <string_view>

#include "analysis/state/command_loop_state.hpp"

namespace state {

enum class LoopEntry {
    // The display pass (redraw_plots); it ends by going on at loop_top.
    rebuild_screen,         // command bar, message line cleared, all slots drawn
    replot_all,             // RedrawScope = 0, all slots drawn
    replot_in_scope,        // the slots chosen by the RedrawScope the handler set
    plot_slots,             // the slot loop only (OVL adding one spectrum)
    // The loop itself.
    loop_top,               // ClickMode = 0, PostScript hand-off, message line cleared unless kept
    loop_top_keep_message,  // message line stays; value cells refreshed; next command read
    read_next_command,      // next command read at once
    dispatch_again,         // the handler rewrote CommandCode: dispatch from the top of the list
    // Leaving the loop.
    start_menu,             // NEW: the start menu with ENTER FILENAME already chosen
    exit_program,           // QUI confirmed, or the window closed: the exit path
};

struct Records;

// Every command handler has this shape: it gets the program's records.
using CommandHandler = LoopEntry (*)(Records& records);

// Command codes compare with blank padding: "DS" matches "DS  ".
bool code_is(const CommandCode& code, std::string_view name);

}  // namespace state
