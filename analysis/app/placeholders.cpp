// Thin stand-ins for routines that later work replaces. Each block is
// removed as a whole when its routine is written.
#include <cstdint>
#include <string_view>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/command_handlers.hpp"
#include "analysis/app/overlay_curves.hpp"
#include "analysis/app/start_screen.hpp"
#include "analysis/app/view_commands.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/display_pass.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/output/peak_reports.hpp"
#include "analysis/output/print_menu.hpp"
#include "analysis/specfiles/slot_panel.hpp"
#include "devlib/screen/input.hpp"
#include "platform/shell_commands.hpp"

// placeholder: redraw_plots
// Until the display pass exists: the command bar and a cleared message line,
// then the overlay curves and the pointer, as the pass ends.
LoopEntry redraw_plots(LoopEntry entry, CommandLoopState& state) {
    if (entry == LoopEntry::rebuild_screen) {
        draw_command_bar();
        show_message(" ", 1);
    }
    if (entry != LoopEntry::plot_slots) state.overlay_add_only = false;
    draw_overlay_curves(state);
    show_mouse_cursor();
    return LoopEntry::loop_top;
}
// end placeholder: redraw_plots

// placeholder: write_postscript_axis_titles
void write_postscript_axis_titles(std::int32_t, bool) {}
// end placeholder: write_postscript_axis_titles

// placeholder: select_and_load_spectrum
// Until the spectrum panel exists: nothing is loaded and the menu waits again.
void select_and_load_spectrum(std::int16_t& start_status, std::int16_t&, std::int16_t& chosen_slot,
                              bool& spectrum_given) {
    spectrum_given = false;
    chosen_slot = 0;
    if (start_status == 0) start_status = 2;
}
// end placeholder: select_and_load_spectrum

// placeholder: open_peak_report
void open_peak_report(std::int16_t) {}
// end placeholder: open_peak_report

// placeholder: finish_peak_report
void finish_peak_report(std::int16_t, float, float, float) {}
// end placeholder: finish_peak_report

// placeholder: print_file
void print_file(std::string_view name) { platform::print_file(name); }
// end placeholder: print_file

// placeholder: handle_remove
LoopEntry handle_remove(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_remove

// placeholder: handle_add
LoopEntry handle_add(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_add

// placeholder: handle_overlay
LoopEntry handle_overlay(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_overlay

// placeholder: handle_display_single
LoopEntry handle_display_single(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_display_single

// placeholder: handle_y_scale
LoopEntry handle_y_scale(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_y_scale

// placeholder: handle_expand
LoopEntry handle_expand(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_expand

// placeholder: handle_return
LoopEntry handle_return(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_return

// placeholder: handle_reverse
LoopEntry handle_reverse(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_reverse

// placeholder: handle_compress
LoopEntry handle_compress(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_compress

// placeholder: handle_refresh_mode
LoopEntry handle_refresh_mode(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_refresh_mode

// placeholder: handle_move
LoopEntry handle_move(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_move

// placeholder: handle_channel_readout
LoopEntry handle_channel_readout(CommandLoopState&) { return LoopEntry::read_next_command; }
// end placeholder: handle_channel_readout

// placeholder: handle_new
LoopEntry handle_new(CommandLoopState&) {
    draw_start_screen(1);
    return LoopEntry::start_menu;
}
// end placeholder: handle_new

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
