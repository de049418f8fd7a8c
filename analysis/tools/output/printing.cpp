// Sending a finished output file to the printer.
#include <string>

#include "analysis/display/command_bar.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/output/print_menu.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/dos_files.hpp"
#include "platform/screen.hpp"
#include "platform/shell_commands.hpp"

using namespace display;

namespace output {

namespace {

// Red, green and blue that print_file puts into palette entry 5, whatever the entry held before.
constexpr platform::PaletteEntry kStartUpColourFive{32, 16, 16};


}  // namespace

bool print_file(const state::Records& records, display::Services& services, std::string_view name) {
    services.show("P L E A S E    W A I T");
    const std::string file = platform::trim_blanks(name);
    // The outcome is only remembered here; the screen is repaired first, after success and failure
    // alike, and the failure message follows.
    const bool printed = platform::print_file(file) == platform::FileStatus::ok;
    delay_seconds(0.5);
    // Where the command interpreter's output used to land.
    platform::set_colour(0);
    // The black rectangle also covers part of the command bar, so the bar has to be drawn after
    // it, and after palette entry 5 is back.
    platform::rectangle(platform::Fill::solid, 0, 0, 300, 46);
    platform::set_colour(15);
    platform::set_palette_entry(5, kStartUpColourFive);
    draw_command_bar(records.fonts, records.display);
    // The message names the file without its padding and stays for two seconds.
    if (!printed) {
        services.show("PRINTING FAILED. FILE " + file + " IS KEPT");
        delay_seconds(2.0);
    }
    return printed;
}

}  // namespace output
