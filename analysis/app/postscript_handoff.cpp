/*
 * Completes a PostScript copy in a fixed order: axis titles while the file still takes output,
 * then the user's choice, then the close, and only after that deletion or printing by file name.
 * hand_off_drawn_copy is the conditional entry, which does this just when the page is mirrored.
 */
#include "analysis/app/postscript_handoff.hpp"

#include <string>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/tools/output/postscript_open.hpp"
#include "analysis/tools/output/print_menu.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/util/numeric.hpp"
#include "devlib/util/shellfile.hpp"

using namespace state;
using namespace display;
using namespace output;
using namespace files;

namespace app {

void hand_off_postscript_file(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    write_postscript_axis_titles(records.page, records.display, saturate_to_int32(records.fit.reference_fwhm * 4.0));
    hide_mouse_cursor();
    const std::string question = "YOUR POSTSCRIPT FILE IS " + state.output_file_name.str();
    services.show_message(question, 36);
    const SavePrintChoice choice = ask_save_print(records.fonts, records.display.layout);
    close_postscript_file(records, services);
    const std::string name = state.output_file_name.trimmed();
    // Any choice other than none and the two printing ones passes both tests and leaves the closed
    // file on disk without a further question.
    if (choice == SavePrintChoice::none) delete_file(name);
    if (choice == SavePrintChoice::print || choice == SavePrintChoice::save_and_print) {
        const std::string card = "DOES YOUR PRINTER HAVE A POSTSCRIPT CARD ?";
        services.show(card);
        const bool yes = services.ask_yes() == YesAnswer::yes;
        // Only plain print deletes, and only after print_file has returned true; answering no
        // keeps the file even then.
        if (yes) {
            // A file that did not reach the printer is kept.
            if (print_file(records, services, name) && choice == SavePrintChoice::print) delete_file(name);
        } else {
            const std::string saved = "FILE SAVED. USE GHOSTVIEW TO PRINT IT";
            services.show(saved);
            // Without the pause the blank message below would replace the text before it could be
            // read.
            delay_seconds(2.0);
        }
    }
    state.pf_cell_lit = false;
    services.show_message(" ", 1);
    state.keep_message = 0;
}

bool hand_off_drawn_copy(Records& records, Services& services) {
    if (!DrawingSurface(records.page).mirrored()) return false;
    hand_off_postscript_file(records, services);
    return true;
}

}  // namespace app
