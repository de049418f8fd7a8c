/*
 * Writes the folder listing to the scratch file TEMPL and pages through its spectrum files in a
 * text window. list_directory_to_file has to run first, as show_directory_listing only reads what
 * is in TEMPL. Lines are picked by fixed column positions, and the key that ended the listing goes
 * back to the caller.
 */
#include "analysis/app/directory_window.hpp"

#include <fstream>
#include <string>

#include "devlib/screen/widgets.hpp"
#include "platform/dos_files.hpp"
#include "platform/shell_commands.hpp"
#include "platform/text_screen.hpp"

namespace app {

namespace {

// Equals the width of the listing's text window, columns 8 to 73, so each padded line fills a
// whole row.
constexpr std::size_t kLineWidth = 66;
constexpr std::int16_t kF1 = 15104;

void write_line(std::string_view text) {
    std::string line(text.substr(0, std::min(text.size(), kLineWidth)));
    line.resize(kLineWidth, ' ');
    platform::output_text(line);
}

// Columns count from 1. The size test keeps substr inside the string: a line of 9 characters asked
// for column 10 gives blanks, and a part cut short is padded to count.
std::string columns(const std::string& line, std::size_t first, std::size_t count) {
    if (line.size() < first) return std::string(count, ' ');
    std::string part = line.substr(first - 1, count);
    part.resize(count, ' ');
    return part;
}

bool is_spectrum_line(const std::string& line) {
    const std::string extension = columns(line, 10, 3);
    return extension == "DAT" || extension == "TSV" || extension == "STH" || extension.substr(0, 2) == "SP";
}

void restore_full_text_window() { platform::set_text_window(1, 1, platform::kTextRows, platform::kTextColumns); }

}  // namespace

void list_directory_to_file() { platform::write_directory_listing("TEMPL"); }

void show_spectrum_directory(display::Services& services, std::istream& listing, std::int16_t& key) {
    draw_raised_panel(27, 56, 611, 448, 12);
    platform::set_text_window(5, 8, 27, 73);
    write_line("");
    int shown = 1;
    std::string line;
    for (;;) {
        // The count starts at 1, so the question comes after 20 counted lines; Y starts a new page
        // at 1 again.
        if (shown == 21) {
            write_line("        ... More ? (Y , N or PRESS action button)");
            const std::int32_t answer = services.wait_for_key_or_click();
            if (answer == 'Y' || answer == 'y') {
                write_line("");
                shown = 1;
            } else {
                restore_full_text_window();
                key = answer == 2 ? std::int16_t{2} : kF1;
                return;
            }
        }
        if (!platform::read_text_line(listing, line)) break;
        // 60 characters plus the indent of 6 make up the 66 of a full row.
        line = line.substr(0, std::min<std::size_t>(line.size(), 60));
        const std::string placed = "      " + line;
        if (is_spectrum_line(line)) {
            write_line(placed);
            ++shown;
        } else if (columns(line, 10, 3) == "y o") {
            write_line(placed);
            write_line("");
            ++shown;
        }
    }
    write_line("      NO MORE SPECTRA FILES.  PRESS action button");
    key = static_cast<std::int16_t>(services.wait_for_key_or_click());
    restore_full_text_window();
}

void show_directory_listing(display::Services& services, std::int16_t& key) {
    std::ifstream listing;
    if (const auto path = platform::find_in_current_folder("TEMPL")) listing.open(*path, std::ios::binary);
    show_spectrum_directory(services, listing, key);
}

}  // namespace app
