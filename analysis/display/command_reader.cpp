/*
 * Waits for mouse clicks and turns them into typed answers for a command loop. read_click tests a
 * click in a fixed order: plot frames, message line, value cells, then command cells; the first
 * hit decides. A value cell is stepped and repainted on the spot and the wait goes on, while other
 * hits return a Click variant, which the functions after read_click translate back into the loop's
 * button numbers and three-letter codes. The pixels under the plot cursor live in records.cursor,
 * and context.click_mode tells whether they have to be put back before the next cursor is drawn.
 */
#include "analysis/display/command_reader.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_table.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/screen.hpp"
#include "platform/session.hpp"

using namespace state;

namespace display {

namespace {

constexpr int kRed = 4, kWhite = 15;
constexpr int kRequestMessageButton = 4, kRequestMessageLine = 6, kRequestHelp = 10, kRequestHelpTick = 20;
constexpr int kMessageButtonAnswer = 5;
constexpr int kHelpAnswerBase = 10;  // help mode answers 10 + the topic
// 270 % 16 = 14 is the glyph colour; 270 / 16 = 16 lies above 15, which draw_boxed_glyph_text
// paints as black.
constexpr int kReadoutColours = 270;  // yellow glyphs on a black box
constexpr int kBangRight = 379;       // the "!" part of the colour cell lies left of it

constexpr int kColourCell = 14;

// One steppable cell of bar row 2: `spinner` indexes display.spinners.value, `bounds_cell` the
// bar's cell bounds. Both ends of lowest..highest are values the cell can take.
struct ValueCell {
    int spinner;
    int bounds_cell;
    int lowest;
    int highest;  // 0: the number of loaded spectra
    int text_inset;  // where a highlight puts the value's text
};

// A value cell sits in row 2 under the row 1 command with the same cell number, such as 5 for YSC.
// The spectrum cell starts at 0, which shows as ALL.
constexpr std::array<ValueCell, kSpinnerCount> kValueCells = {{
    {spinner_spectrum, 3, 0, 0, 7},
    {spinner_ysc, 5, 1, 5, 3},
    {spinner_mode, 7, 1, 2, 3},
    {spinner_exp, 9, 1, 16, 3},
    {spinner_pf, 12, 1, 6, 3},
    {spinner_colour, kColourCell, 1, 15, 3},
    {spinner_fit, 17, 1, 6, 3},
}};

// Indexed by the fit value minus 1, so the number of texts has to match the fit cell's range 1..6.
constexpr std::array<std::string_view, 6> kFitMessages = {
    "MANUAL PEAK ANALYSIS IN DEFINED RANGE",   "AUTO PEAK ANALYSIS IN DEFINED RANGE",
    "RE-DEFINE (OR FIX OR SET COMMON) FWHM",   "SPECTRUM RE-CALIBRATION",
    "AUTOMATIC FULL SPECTRUM PEAK ANALYSIS",   "AUTOMATIC FULL SPECTRUM PEAK INTEGRATION",
};

// The corners may come in either order. A left edge of -14 is stored as 0, because the clipped
// image starts there.
void save_pixels(SavedPixels& saved, int x1, int y1, int x2, int y2) {
    saved.image = platform::get_image(x1, y1, x2, y2);
    saved.x = std::max(0, std::min(x1, x2));  // the clipped rectangle's corner
    saved.y = std::max(0, std::min(y1, y2));
}

// The image is kept after it is painted, so the caller has to know from the click mode whether it
// still belongs on the screen.
void restore_pixels(const SavedPixels& saved) {
    if (!saved.image.empty()) platform::put_image(saved.x, saved.y, saved.image);
}

struct CellSpan {
    int x_low, x_high;
};

// A cell ends one pixel before the next cell's bound, so neighbours share no pixel. Bound cell + 1
// has to exist for the last cell too.
CellSpan cell_span(const ScreenLayout& layout, const BarCellBounds& bounds, int cell) {
    const int x0 = layout.bar_x0();
    return {x0 + bounds.bound(cell), x0 + bounds.bound(cell + 1) - 1};
}

// The lines y = 0, h and 2h belong to no row: with h = 20, row 1 is 1..19 and row 2 is 21..39. A
// row other than 1 counts as row 2.
bool in_row(const ScreenLayout& layout, int y, int row) {
    const int h = layout.h;
    return row == 1 ? (y >= 1 && y <= h - 1) : (y >= h + 1 && y <= 2 * h - 1);
}

bool in_cell(const ScreenLayout& layout, const BarCellBounds& bounds, int cell, int row, int x, int y) {
    const CellSpan span = cell_span(layout, bounds, cell);
    return in_row(layout, y, row) && x >= span.x_low && x <= span.x_high;
}

void put_back_cursor(const CursorPixels& cursor) {
    restore_pixels(cursor.column);
    restore_pixels(cursor.label);
}

// Decimals are given up as the number grows so that it fits six characters: 1234.5 already fills
// the field.
std::string energy_text(float e) {
    if (e < 100.0f) return rec::F(e, 6, 2);
    if (e < 10000.0f) return rec::F(e, 6, 1);
    return rec::F(e, 6, 0);
}

struct CursorReadout {
    std::int32_t channel;
    float energy;
};

// Draws the cursor line (a short tick) at px in slot j's frame and the energy read-out below it.
CursorReadout draw_cursor(Records& records, int px, int j, bool tick, std::int16_t& click_mode, std::int32_t active) {
    auto& display = records.display;
    const int bottom = display.frames.y1[j];
    const int top = tick ? bottom - 10 : display.frames.y0[j];
    // Saved before the line is drawn; otherwise putting the column back would paint the cursor
    // again. `top` makes the saved strip exactly as long as the line or the tick.
    save_pixels(records.cursor.column, px, top, px, bottom);
    // Marking modes 2 and 3 stay as they are, which is why read_click leaves their cursors
    // standing on the next plot click.
    if (click_mode == 0) click_mode = 1;
    platform::set_colour(kWhite);
    platform::line(px, top, px, bottom);

    // px has to be in slot j's own frame, since that slot's edges and channel window define the
    // mapping.
    const std::int32_t channel = map_pixel_to_channel(static_cast<std::int16_t>(px), display.frames.x0[j],
                                                      display.frames.x1[j], display.windows.high[j],
                                                      display.windows.low[j]);
    const float e =
        specfiles::channel_energy_f32(calibration_of(records.spectra.calibration, active), static_cast<float>(channel));
    // Below 100 energy_text shows a second decimal, which makes the number one character longer.
    const int d = e < 100.0f ? 1 : 0;
    // Estimates the characters in the number, to centre it: 100.0 gives 2 + 0 + 3 = 5. Zero is
    // handled apart because its logarithm is minus infinity.
    const int n = e == 0.0f ? 2 : saturate_to_int32(std::log10(std::fabs(e)) + d + 3.0);
    // The box is 48 pixels wide and ends at px + 4n, so n characters at its right end are centred
    // under the cursor. For n = 5 it starts at px - 28.
    const int lx = px + 4 * n - 48;
    const int ly = bottom + display.layout.h / 3;
    // Also saved before drawing. The box reaches lx + 48 and ly + 7, so this area covers it while
    // h is at least 7.
    save_pixels(records.cursor.label, lx, ly, lx + 48, ly + display.layout.h);
    draw_boxed_glyph_text(records.fonts, static_cast<std::int16_t>(lx), static_cast<std::int16_t>(ly), energy_text(e),
                          6, 0, kReadoutColours);
    return {channel, e};
}

// Value text of a stepped cell, 4 characters.
std::string value_cell_text(const state::DisplayRecords& display, int spinner, int value) {
    // These texts are made from the display state, not from `value`, so the new value must be
    // stored before this is called.
    BarStateTexts texts;
    make_bar_state_texts(display, texts);
    switch (spinner) {
        case spinner_ysc: return texts.ysc.str();
        case spinner_mode: return texts.mode.str();
        case spinner_exp: return texts.exp.str();
        case spinner_fit: return texts.fit.str();
        default: break;
    }
    if (spinner == spinner_pf && value == 6) return " M  ";
    if (spinner == spinner_spectrum && value == 0) return "ALL ";
    return rec::I(value, 2) + "  ";
}

// Meant for steps of one: past either end the value jumps to the other. In 1..16, 17 becomes 1 and
// 0 becomes 16.
int wrapped(int value, int lowest, int highest) {
    if (value > highest) return lowest;
    if (value < lowest) return highest;
    return value;
}

// Steps value cell `cell`; returns true when the click asked for RST instead.
bool step_value_cell(const GlyphFonts& fonts, state::DisplayRecords& display, const ValueCell& cell,
                     const CellSpan& span, int x, std::int16_t mask, std::int16_t spectrum_count) {
    // The right button alone steps down; both buttons together (mask 3) step up like the left one.
    const int step = mask == 2 ? -1 : 1;
    const int highest = cell.highest == 0 ? spectrum_count : cell.highest;
    // A reference into the shared display state, so the step takes effect at once and
    // value_cell_text reads the new value.
    std::int16_t& value = display.spinners.value[cell.spinner];
    // Tested before the value changes, so a click on the "!" leaves the colour as it was.
    if (cell.spinner == spinner_colour && x < kBangRight) return true;
    value = static_cast<std::int16_t>(wrapped(value + step, cell.lowest, highest));
    if (cell.spinner == spinner_fit) {
        const std::string_view message = kFitMessages.at(static_cast<std::size_t>(value - 1));
        show_message(fonts, display.layout, message, static_cast<std::int32_t>(message.size()));
    }
    if (cell.spinner == spinner_colour) {
        // Colour 5 is left out by a second step in the same direction: from 4 up to 6, from 6 down
        // to 4.
        if (value == 5) value = static_cast<std::int16_t>(wrapped(value + step, cell.lowest, highest));
        const int h = display.layout.h, inset = screen_size.height / 100;
        platform::set_colour(value);
        // The colour cell shows a swatch instead of text, painted right of the "!" part.
        platform::rectangle(platform::Fill::solid, 383, h + inset, 391, 2 * h - inset);
        return false;
    }
    // The old text is wiped first because glyph drawing leaves blanks untouched; without this,
    // parts of "ALL " would show behind a shorter number.
    platform::set_colour(kRed);
    platform::rectangle(platform::Fill::solid, span.x_low + 2, 22, span.x_high - 2, 36);
    const int e = cell.spinner == spinner_spectrum ? 4 : cell.spinner == spinner_pf ? -4 : 0;
    // Integer divisions: a screen height of 480 gives 20 + 1 + 3 = 24, inside the strip just
    // wiped.
    const int text_y = 20 + screen_size.height / 300 + 3 * (screen_size.height / 400);
    draw_glyph_text(fonts, value_cell_text(display, cell.spinner, value), 4, span.x_low + 4 + e, text_y);
    return false;
}

// Joins several lambdas into one visitor, so std::visit picks the one for the held alternative. If
// Click gains an alternative that no lambda accepts, the visit does not compile.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

// Positions count from 1. A short code is padded, so "CR" writes C, R and a blank; the fourth
// character keeps its old content.
void set_code(rec::FixedText<4>& code, std::string_view three) {
    for (std::size_t i = 0; i < 3; ++i) code.set(i + 1, i < three.size() ? three[i] : ' ');
}

}  // namespace

void highlight_value_cell(const GlyphFonts& fonts, const ScreenLayout& layout, int spinner, std::string_view text,
                          int colour) {
    constexpr int kValueTextLength = 3;
    BarCellBounds bounds;
    build_bar_cell_bounds(bounds);
    // A spinner without a row in the table paints nothing.
    for (const ValueCell& cell : kValueCells) {
        if (cell.spinner != spinner) continue;
        const int x_offset = bounds.bound(cell.bounds_cell) + 1;
        // One pixel is left free at both sides of the cell: bounds 100 and 140 give offset 101 and
        // width 38.
        const int width = bounds.bound(cell.bounds_cell + 1) - bounds.bound(cell.bounds_cell) - 2;
        paint_bar_cell(fonts, layout, {x_offset, width, cell.text_inset, 2}, text, kValueTextLength, colour);
    }
}

// Slots count from 1, which frees 0 for "none". The count is capped at kSlotCount to keep the
// index within the slots, and the lowest slot wins if frames overlap.
int slot_at(const state::DisplayRecords& display, int x, int y) {
    for (int i = 1; i <= std::min(display.list.count, kSlotCount); ++i) {
        const SlotFrames& f = display.frames;
        if (is_point_in_box(x, y, f.x0[i], f.x1[i], f.y0[i], f.y1[i])) return i;
    }
    return 0;
}

Click read_click(Records& records, ClickRequest request, ClickContext& context) {
    auto& display = records.display;
    BarCellBounds bounds;
    build_bar_cell_bounds(bounds);
    const bool help = request == ClickRequest::help || request == ClickRequest::help_tick;

    // Goes round again after a stepped value cell and after a click that hits nothing.
    for (;;) {
        int x = 0, y = 0;
        std::int16_t button = 0;
        wait_for_click(x, y, button);
        // Has to come before the help line below, which would turn the 0 of a closed window into
        // an ordinary left click.
        if (button == 0) return WindowClosed{};
        if (help) button = 1;

        if (const int i = slot_at(display, x, y); i != 0) {
            // In mode 3 a click in another frame still marks on the current slot, so j, not i,
            // names the spectrum.
            const int j = context.click_mode == 3 ? context.slot : i;
            PlotPoint point{j, display.list.spectrum[j], std::nullopt, 0.0f, button};
            // Bar commands clicked later carry this selector value and so refer to the plot last
            // clicked.
            display.spinners.value[spinner_spectrum] = static_cast<std::int16_t>(point.spectrum);
            // The old cursor goes before draw_cursor saves new pixels; otherwise the old line
            // could be saved as background. With both buttons pressed it is left standing.
            if (context.click_mode == 1 && button != 3) put_back_cursor(records.cursor);
            // A right click here ends the cursor: the point goes back without a channel, and mode
            // 0 says nothing is left to put back. In modes 2 and 3 a right click marks like any
            // other.
            if (button == 2 && (context.click_mode == 0 || context.click_mode == 1)) {
                point.button = 1;
                context.click_mode = 0;
                return point;
            }
            // Keeps the distance from the frame's left edge: x = 350 in a frame starting at 330
            // becomes 70 in one starting at 50.
            const int px = (context.click_mode == 3 && j != i) ? x - display.frames.x0[i] + display.frames.x0[j] : x;
            const CursorReadout readout =
                draw_cursor(records, px, j, request == ClickRequest::help_tick, context.click_mode, point.spectrum);
            point.channel = readout.channel;
            point.energy = readout.energy;
            return point;
        }

        if (request == ClickRequest::plots_only) return OutsidePlots{button};

        const ScreenLayout& layout = display.layout;
        // With a screen height of 480 and h = 20 the line takes y 450 to 472.
        const int line_top = saturate_to_int32(screen_size.height - 1.5 * layout.h);
        const int line_bottom = saturate_to_int32(1.1 * layout.h + line_top);
        if (x >= layout.bar_x0() && x <= layout.r - layout.s && y >= line_top && y <= line_bottom) {
            const bool on_right_button = x >= 523 && x <= 595;
            // Only a cursor that is on the screen is taken off it.
            if (request == ClickRequest::message_button && on_right_button && context.click_mode != 0) {
                put_back_cursor(records.cursor);
            }
            // Answered whatever the request; click_button and is_message_line_click decide later
            // whether the place on the line matters.
            return MessageLineClick{on_right_button, button};
        }

        // Help must not change values, so the value cells are passed over and most of them hit
        // nothing further on.
        if (!help) {
            bool stepped = false;
            for (const ValueCell& cell : kValueCells) {
                if (!in_cell(display.layout, bounds, cell.bounds_cell, 2, x, y)) continue;
                const CellSpan span = cell_span(display.layout, bounds, cell.bounds_cell);
                if (step_value_cell(records.fonts, display, cell, span, x, button, context.spectrum_count)) {
                    return ResetClick{button};
                }
                // The break leaves just the cell loop; the flag carries the decision out to the
                // click loop, so the same click is not tested against the commands.
                stepped = true;
                break;
            }
            if (stepped) continue;
        }

        // Comes before the table loop because RST's row names the whole colour cell and would
        // claim it all. The lookup is dereferenced directly, so the table must keep its RST row.
        if (help && in_cell(display.layout, bounds, kColourCell, 2, x, y)) {
            return HelpTopic{x < kBangRight ? find_command_row("RST")->help_topic : kColourCellHelpTopic,
                             std::nullopt};
        }
        for (const CommandRow& row : command_rows()) {
            if (!in_cell(display.layout, bounds, row.cell, row.bar_row, x, y)) continue;
            // The selector is copied at the moment of the click, so later steps of the spectrum
            // cell do not alter this command.
            const BarCommand command{rec::FixedText<4>(row.code), button, display.spinners.value[spinner_spectrum]};
            if (help) return HelpTopic{row.help_topic, command};
            return command;
        }
    }
}

// Numbers that are not listed, such as the plain masks 1 to 3 or the answer 5, ask for normal
// reading.
ClickRequest click_request_of(std::int16_t button) {
    if (button < 0) return ClickRequest::plots_only;
    switch (button) {
        case kRequestMessageButton: return ClickRequest::message_button;
        case kRequestMessageLine: return ClickRequest::message_line;
        case kRequestHelp: return ClickRequest::help;
        case kRequestHelpTick: return ClickRequest::help_tick;
        default: return ClickRequest::normal;
    }
}

// The lambdas must agree on one return type for std::visit, hence the explicit std::int16_t where
// an int would result. Help topic 7 answers 17.
std::int16_t click_button(const Click& click, ClickRequest request) {
    return std::visit(Overloaded{
                          [](WindowClosed) -> std::int16_t { return 0; },
                          [](const PlotPoint& point) { return point.button; },
                          [](OutsidePlots outside) { return outside.button; },
                          [&](MessageLineClick line) {
                              // The reader notes the right-end position for any request; it
                              // becomes the special answer just for the two requests that ask for
                              // the button.
                              const bool answers = line.on_right_button && (request == ClickRequest::message_button ||
                                                                            request == ClickRequest::message_line);
                              return answers ? static_cast<std::int16_t>(kMessageButtonAnswer) : line.button;
                          },
                          [](ResetClick reset) { return reset.button; },
                          [](const BarCommand& command) { return command.button; },
                          [](const HelpTopic& topic) {
                              return static_cast<std::int16_t>(kHelpAnswerBase + topic.topic);
                          },
                      },
                      click);
}

// A help answer passes on the code of the command it explains; the colour cell has none and leaves
// `code` alone.
void take_click_code(rec::FixedText<4>& code, const Click& click) {
    std::visit(Overloaded{
                   [&](WindowClosed) { code = rec::FixedText<4>{}; },
                   [&](const PlotPoint&) { set_code(code, "CR"); },
                   [](OutsidePlots) {},
                   [](MessageLineClick) {},
                   [&](ResetClick) { set_code(code, "RST"); },
                   [&](const BarCommand& command) { set_code(code, command.code.view()); },
                   [&](const HelpTopic& topic) {
                       if (topic.command) set_code(code, topic.command->code.view());
                   },
               },
               click);
}

bool is_message_line_click(const Click& click, ClickRequest request) {
    const auto* line = std::get_if<MessageLineClick>(&click);
    if (line == nullptr) return false;
    return request == ClickRequest::message_button ? line->on_right_button : true;
}

// A selector of 0, the ALL setting, is returned as a value and differs from nullopt, which means
// that the click names no spectrum.
std::optional<std::int32_t> click_spectrum(const Click& click) {
    if (const auto* point = std::get_if<PlotPoint>(&click)) return point->spectrum;
    if (const auto* command = std::get_if<BarCommand>(&click)) return command->selector;
    if (const auto* topic = std::get_if<HelpTopic>(&click); topic != nullptr && topic->command) {
        return topic->command->selector;
    }
    return std::nullopt;
}

// A help answer that carries the same command does not count, since it is a HelpTopic and not a
// BarCommand.
bool is_bar_command(const Click& click, std::string_view code) {
    const auto* command = std::get_if<BarCommand>(&click);
    return command != nullptr && command->code.equals(code);
}

}  // namespace display
