// Thin stand-ins for routines that later work replaces. Each block is
// removed as a whole when its routine is written.
#include <cstdint>
#include <string_view>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/start_screen.hpp"
#include "analysis/app/view_commands.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/display_pass.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/overlay_curves.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/slot_panel.hpp"
#include "analysis/output/print_menu.hpp"
#include "analysis/state/loop_entry.hpp"
#include "devlib/screen/input.hpp"
#include "platform/shell_commands.hpp"

// placeholder: print_file
void print_file(std::string_view name) { platform::print_file(name); }
// end placeholder: print_file

// placeholder: handle_text
LoopEntry handle_text(CommandLoopState&) { return LoopEntry::loop_top; }
// end placeholder: handle_text

// placeholder: handle_background
LoopEntry handle_background(CommandLoopState&) { return LoopEntry::replot_in_scope; }
// end placeholder: handle_background

// placeholder: handle_integrate
LoopEntry handle_integrate(CommandLoopState&) { return LoopEntry::replot_in_scope; }
// end placeholder: handle_integrate

// placeholder: handle_fit
LoopEntry handle_fit(CommandLoopState&) { return LoopEntry::replot_in_scope; }
// end placeholder: handle_fit

// placeholder: handle_peak_find
LoopEntry handle_peak_find(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_peak_find

// placeholder: handle_help
LoopEntry handle_help(CommandLoopState&) { return LoopEntry::loop_top_keep_message; }
// end placeholder: handle_help

// placeholder: handle_copy
LoopEntry handle_copy(CommandLoopState&) { return LoopEntry::loop_top; }
// end placeholder: handle_copy
