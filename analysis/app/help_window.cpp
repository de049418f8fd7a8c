/*
 * Shows one topic of the help file in a framed panel. The panel is painted before the topic is
 * read, so a file that ends too early leaves the lines found so far in the window, together with
 * the error message. When the file does not open or the topic is below 1, the message appears
 * alone and the plots stay untouched.
 */
#include "analysis/app/help_window.hpp"

#include <string>
#include <string_view>

#include "analysis/display/glyph_text.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/widgets.hpp"
#include "platform/dos_files.hpp"

using namespace display;

namespace {

constexpr std::string_view kHelpFile = "DUSKANI.TXT";
constexpr int kLinesPerTopic = 4;
constexpr std::size_t kShownCharacters = 60;
constexpr int kLightRed = 12, kMagenta = 5;


// Draws the topic's lines; false when the file ends before the topic does.
bool draw_topic(const state::Records& records, std::istream& help, int topic) {
    std::string line;
    // Topics have no index, so the lines before the topic are read and dropped: none for topic 1,
    // eight for topic 3.
    for (int skip = 0; skip < kLinesPerTopic * (topic - 1); ++skip)
        if (!platform::read_text_line(help, line)) return false;
    for (int row = 0; row < kLinesPerTopic; ++row) {
        if (!platform::read_text_line(help, line)) return false;
        // The minimum matters for short lines, which resize would otherwise pad with null
        // characters up to 60.
        line.resize(std::min(line.size(), kShownCharacters));
        // The rows start at 69, 88, 107 and 126, inside the frame that runs from 66 to 142.
        draw_glyph_text(records.fonts, line, static_cast<std::int32_t>(line.size()), 75, 69 + 19 * row);
    }
    return true;
}

}  // namespace

namespace app {

void show_help_window(const state::Records& records, display::Services& services, std::int16_t topic) {
    std::ifstream help = services.open_data_file(kHelpFile, false);
    // The file is closed (by the stream) only when it was opened.
    if (!help.is_open() || topic < 1) {
        services.show("! HELP FILE MISSING OR EMPTY !");
        return;
    }
    draw_raised_panel(43, 56, 595, 152, kLightRed);
    draw_framed_box(59, 66, 579, 142, kMagenta);
    services.show(draw_topic(records, help, topic) ? "TO CLEAR UP HELP WINDOW, CLICK [RFR]"
                                                   : "! HELP FILE MISSING OR EMPTY !");
}

}  // namespace app
