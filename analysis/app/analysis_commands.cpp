// COP (screen dump or PostScript copy of the plots) and QUI.
#include "analysis/app/analysis_commands.hpp"

#include <string_view>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"

using namespace state;
using namespace display;

namespace app {

LoopEntry handle_copy(Records& records, Services& services, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    const int spectrum = state.selected_spectrum;
    state.output_file_name =
        spectrum >= 1 && spectrum <= kSpectrumCount ? records.spectra.names.name[spectrum] : SpectrumName{};
    const DrawingSurface surface(records.page);
    surface.stop_mirror();
    if (!tools.run_print_menu(records, services, state.output_file_name, false)) return LoopEntry::loop_top;
    surface.start_mirror();
    // Every slot drawn again, mirrored into the file; the hand-off follows at the loop top.
    state.redraw_scope = 0;
    state.current_spectrum = records.display.list.spectrum[1];
    return LoopEntry::replot_in_scope;
}

LoopEntry handle_quit(Records&, Services& services, const ToolCalls&) {
    flush_keyboard();
    constexpr std::string_view question = "ARE YOU SURE YOU WANT TO QUIT? (Y/N) ";
    services.show(question);
    const bool yes = services.ask_yes() == YesAnswer::yes;
    return yes ? LoopEntry::exit_program : LoopEntry::loop_top;
}

}  // namespace app
