#pragma once
// Turns one mouse click on the bar, a plot or the message line into a command.
//
// Codes: the 23 command cells of the bar (RMV ... QUI), "CR" for a point in a
// plot frame (channel set, a cursor line and its energy read-out drawn),
// "RST" for the "!" part of the colour cell. Clicks on the seven value cells
// step them in place and the reader waits for the next click.
//
// button on entry is a request: negative, only plot clicks count; 4 or 6, the
// message line's right-end button answers 5; 10 help mode (command cells
// answer 10 + their number, the colour cell 34 or 35); 20 help mode with a
// short tick as the plot cursor; anything else normal reading. On return it
// is the click's button mask (1 left, 2 right, 3 both) or the answer above.
//
// After the window was closed it returns at once: a blank code and button 0.
//
// click_mode: 0 no cursor shown; 1 one cursor shown, replaced by the next;
// 2 marking, every cursor stays; 3 marking on the current slot's frame.
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "analysis/display/click_wait.hpp"
#include "analysis/state/display_records.hpp"
#include "devlib/util/records.hpp"

namespace state {
struct Records;
}

namespace display {

// What the reader is asked to read.
enum class ClickRequest {
    normal,
    plots_only,      // a click outside the plots answers OutsidePlots at once
    message_button,  // the message line counts only on its right-end button
    message_line,
    help,            // command cells answer their help topic
    help_tick,       // help, with a short tick as the plot cursor
};

struct ClickContext {
    std::int16_t spectrum_count = 0;  // the selector cell's highest value
    std::int16_t click_mode = 0;      // updated as the cursor is drawn or taken off
    std::int32_t slot = 0;            // the current slot (click mode 3 marks on it)
};

// Button masks: 1 left, 2 right, 3 both.
struct WindowClosed {};
struct BarCommand {
    rec::FixedText<4> code;
    std::int16_t button = 1;
    std::int32_t selector = 0;  // the spectrum selector's value when clicked
};
struct ResetClick {  // the "!" part of the colour cell
    std::int16_t button = 1;
};
struct PlotPoint {
    std::int32_t slot = 0, spectrum = 0;
    std::optional<std::int32_t> channel;  // none: a right click took the cursor off
    float energy = 0.0f;
    std::int16_t button = 1;
};
struct MessageLineClick {
    bool on_right_button = false;
    std::int16_t button = 1;
};
struct OutsidePlots {
    std::int16_t button = 1;
};
struct HelpTopic {
    int topic = 0;
    std::optional<BarCommand> command;  // none for the colour cell
};

using Click = std::variant<WindowClosed, BarCommand, ResetClick, PlotPoint, MessageLineClick, OutsidePlots, HelpTopic>;

// Reads clicks until one answers; value cells step in place on the way.
// A plot click sets the spectrum cell to the plot's spectrum. The pixels under
// a cursor drawn are kept in the records' cursor pixels for the next click to
// put back.
Click read_click(state::Records& records, ClickRequest request, ClickContext& context);

// The request a button value asks for in the command loop's terms (see the
// top of this file): the loop keeps its last answer as the next request.
ClickRequest click_request_of(std::int16_t button);

// A click's button in the loop's terms: its mask, 5 for the message line's
// right-end button when it was asked for, 10 + the topic in help, 0 when the
// window was closed.
std::int16_t click_button(const Click& click, ClickRequest request);

// Writes the bar code a click stands for (its command, "CR" for a plot point,
// "RST" for the "!" part) into code; a closed window blanks it, other clicks
// leave it as it was.
void take_click_code(rec::FixedText<4>& code, const Click& click);

// Whether the click counts as one on the message line for `request` (asked
// for its right-end button, only that button counts).
bool is_message_line_click(const Click& click, ClickRequest request);

// The spectrum a click names: a plot point's, a bar command's selector.
std::optional<std::int32_t> click_spectrum(const Click& click);

// Whether the click is bar command `code`.
bool is_bar_command(const Click& click, std::string_view code);

// Repaints value cell `spinner` (spinner_spectrum, spinner_ysc, ...) in
// `colour` with the first three characters of `text`.
void highlight_value_cell(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, int spinner,
                          std::string_view text, int colour);

// The first displayed slot whose plot frame holds (x, y), 0 for none.
int slot_at(const state::DisplayRecords& display, int x, int y);

}  // namespace display
