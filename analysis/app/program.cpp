/*
 * Carries the program from start-up to its exit status. run_korlan creates the Records and calls
 * run_program under the guard. run_program takes the handover, enters graphics, checks emblem,
 * fonts and mouse in that order, then alternates the start menu and the command loop until one of
 * them asks to exit. From the switch to graphics on, its returns go through leave_program; a stop
 * handover returns earlier, before the video mode is changed.
 */
#include "analysis/app/program.hpp"

#include <iostream>
#include <memory>

#include "analysis/app/command_loop.hpp"
#include "analysis/app/directory_window.hpp"
#include "analysis/app/handover.hpp"
#include "analysis/app/start_menu.hpp"
#include "analysis/app/start_screen.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/files/data_files.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/util/replace_file.hpp"
#include "platform/dos_files.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace files;

namespace app {

namespace {

void set_start_values(Records& records) {
    CommandLoopState& state = records.loop;
    FitSettings& fit = records.fit;
    for (int k = 1; k <= kSpectrumCount; ++k) records.spectra.names.name[k] = SpectrumName{};
    state.curve_highlight.fill(0);
    // A failed emblem or font load leaves through leave_program without setting a status of its
    // own, so this start value is what gets reported. The mouse exit overwrites it.
    state.start_status = kStartFontsMissing;
    fit.asymmetric_shape = true;
    state.report_count = 0;
    state.loaded_count = 0;
    records.display.dot_size = 12;
    records.display.background_drawn = false;
}

enum class HandoverStep { go_on, stop };

// The name and the flag are cleared first, so that without a handover nothing is loaded unasked. A
// stop returns before the removal below and leaves its file in place; otherwise a one-line file is
// removed after its name has been copied, and a failed removal is ignored.
HandoverStep take_handover(Records& records, std::ostream& console) {
    CommandLoopState& state = records.loop;
    records.spectra.current_name = SpectrumName{};
    state.spectrum_given = false;
    const Handover handover = read_handover(platform::fs::current_path());
    if (handover.kind == HandoverKind::none) return HandoverStep::go_on;
    records.spectra.current_name.assign(handover.name);
    if (handover.kind == HandoverKind::stop) {
        console << " EXECUTION TERMINATED\n";
        return HandoverStep::stop;
    }
    // Position 1 only carries the name to the spectrum panel, which reads it from there when the
    // flag is set.
    if (handover.spectrum_exists) {
        state.spectrum_given = true;
        records.spectra.names.name[1].assign(handover.name);
    }
    std::error_code ignored;
    if (handover.one_line) platform::fs::remove(handover.file, ignored);
    return HandoverStep::go_on;
}

void enter_graphics(DisplayRecords& display) {
    platform::set_video_mode();
    platform::set_palette_entry(5, {32, 16, 16});
    screen_size = ScreenSize{640, 480};
    display.layout = ScreenLayout{16, 19, 27, 611};
}

}  // namespace

void show_start_screen(const Records& records, const SplashRectangle& last) {
    platform::set_colour(0);
    platform::rectangle(platform::Fill::outline, last.x1, last.y1, last.x2, last.y2);
    // A handed-over spectrum opens the panel at once: the title would only be covered.
    draw_start_screen(records, records.loop.spectrum_given ? 1 : 0);
}

namespace {

int run_program(Records& records, display::Services& services, const ToolCalls& tools, std::ostream& console) {
    CommandLoopState& state = records.loop;
    // What an earlier run left half written (it was killed before its rename).
    remove_abandoned_scratch_files(platform::fs::current_path());
    set_start_values(records);
    if (take_handover(records, console) == HandoverStep::stop) return kExitNormal;
    enter_graphics(records.display);

    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    play_splash_rectangles(x1, y1, x2, y2);
    std::int16_t status = 0;
    show_start_emblem(status);
    if (status == 0) return leave_program(records, console);
    if (!load_glyph_fonts(records.fonts)) return leave_program(records, console);
    list_directory_to_file();

    state.command_code = CommandCode{};
    clear_mouse_state();
    int mouse_status = 0;
    set_up_mouse(mouse_status);
    if (mouse_status != 0) {
        state.start_status = kStartNoMouse;
        return leave_program(records, console);
    }
    mouse_state.present = true;
    set_mouse_position(320, 82);

    show_start_screen(records, {x1, y1, x2, y2});

    // The flag opens the panel at once: in the first round only for a handed-over spectrum, in
    // later rounds regardless.
    bool choice_made = state.spectrum_given;
    for (;;) {
        if (run_start_menu(records, services, choice_made) == StartMenuResult::exit_program)
            break;
        start_analysis(records);
        // Any result other than exit_program leads to another round of menu, start_analysis and
        // loop on the same Records.
        if (run_command_loop(records, services, tools, LoopEntry::rebuild_screen) == LoopEntry::exit_program) break;
        choice_made = true;  // NEW: the panel opens at once
    }
    return leave_program(records, console);
}

}  // namespace

int run_korlan(std::ostream& console) {
    // The Records are owned here, outside the guarded call, so they still exist when run_guarded
    // has to finish the reports after an exception.
    const auto records = std::make_unique<Records>();
    display::ScreenServices services(*records);
    const ToolCalls tools;
    return run_guarded(*records, std::cerr, [&] { return run_program(*records, services, tools, console); });
}

}  // namespace app
