/*
 * Paints the two-row command bar from the fixed box widths, the command table and the display's
 * value cells. Box widths and separators, counted in 8-pixel characters, yield sorted cell edges;
 * table labels, arrows and highlights take their places from those edges, so repainting one
 * command lands where the full drawing put it. The full drawing works in layers, with later fills,
 * outlines and lines covering earlier ones, so its order matters. The edges are rebuilt on demand
 * and not kept between calls.
 */
#include "analysis/display/command_bar.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "analysis/display/command_table.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"
#include "platform/screen.hpp"

using namespace state;

namespace display {

namespace {

constexpr int kBlack = 0, kBlue = 1, kRed = 4, kWhite = 15;
constexpr int kBoxes = 9;
constexpr std::array<int, kBoxes> kBoxWidthChars = {13, 4, 5, 15, 3, 8, 4, 4, 5};
// These edges lie inside boxes 1, 4 and 6. With both ends of nine boxes they make 18 + 6 = 24
// offsets, the exact size of BarCellBounds; another box or separator needs a larger array and
// shifts the numbers of the cells after it.
constexpr std::array<int, 6> kSeparatorChars = {4, 8, 29, 33, 37, 49};

constexpr std::size_t kLabelLength = 68;

// Value tables laid out as consecutive entries of one string.
constexpr std::string_view kYscTexts = "LINLOGX 2/ 2DEFDEF";
constexpr std::string_view kModeTexts = "LINEPOIN";
constexpr std::string_view kExpTexts = "DEFFUL1/22/21/42/43/44/41/82/83/84/85/86/87/88/8";
constexpr std::string_view kFitTexts = "DEFAUTFWHCLBAPAAPI";

// Entry `value` (1-based) of a table of `width`-character entries; blank outside it.
std::string_view table_entry(std::string_view table, int width, int value) {
    const int entries = static_cast<int>(table.size()) / width;
    // Value 3 of the YSC table starts at 2 * 3 = 6 and reads "X 2"; a value of 0 or past the last
    // entry leaves its cell blank.
    if (value < 1 || value > entries) return "";
    return table.substr(static_cast<std::size_t>((value - 1) * width), static_cast<std::size_t>(width));
}


struct BoxSpan {
    int x1, x2;
};

// Box `box` from the bar's left edge x0.
BoxSpan box_span(int x0, int box) {
    int start = 0;
    // Each earlier box adds its width and one character of gap: box 3 starts at 13 + 1 + 4 + 1 =
    // 19 characters and spans x0 + 152 to x0 + 192.
    for (int k = 1; k < box; ++k) start += kBoxWidthChars.at(static_cast<std::size_t>(k - 1)) + 1;
    const int width = kBoxWidthChars.at(static_cast<std::size_t>(box - 1));
    return {x0 + 8 * start, x0 + 8 * (start + width)};
}

void fill(int colour, int x1, int y1, int x2, int y2) {
    platform::set_colour(colour);
    platform::rectangle(platform::Fill::solid, x1, y1, x2, y2);
}

void outline(int colour, int x1, int y1, int x2, int y2) {
    platform::set_colour(colour);
    platform::rectangle(platform::Fill::outline, x1, y1, x2, y2);
}

// The sign of a gives the direction, its size the scale: a = 1 puts the tip at x - 6 and the base
// at x - 2, a = -1 the tip at x + 5 and the base at x + 2. The outline must be closed before the
// fill starts inside it, or the colour would spill.
void draw_arrow_head(int x, int y, int a, int colour) {
    const int s = a < 0 ? -1 : 0;
    platform::set_colour(colour);
    platform::move_to(x - 2 * a, y - 3 * a);
    platform::line_to(x - 6 * a + s, y);
    platform::line_to(x - 2 * a, y + 3 * a);
    platform::line_to(x - 2 * a, y - 3 * a);
    platform::flood_fill(x - 4 * a, y, colour);
}

void place(std::string& line, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && at + i < line.size(); ++i) line[at + i] = text[i];
}

// Where a command's label starts, from the bar origin.
int label_x(const BarCellBounds& bounds, const CommandRow& row) { return bounds.bound(row.cell) + 1 + row.label_inset; }

// Labels on the 8-pixel text grid of a row go into that row's line of text.
bool on_text_grid(const BarCellBounds& bounds, const CommandRow& row) { return (label_x(bounds, row) - 4) % 8 == 0; }

std::string row_labels(const BarCellBounds& bounds, int bar_row) {
    std::string line(kLabelLength, ' ');
    for (const CommandRow& row : command_rows()) {
        if (row.bar_row != bar_row || row.label.empty() || !on_text_grid(bounds, row)) continue;
        // Cell 2 starts at 32, so an inset of 3 gives x = 36 and column (36 - 4) / 8 = 4. An inset
        // of 4 fails the grid test, and draw_command_bar draws that label on its own.
        place(line, static_cast<std::size_t>((label_x(bounds, row) - 4) / 8), row.label);
    }
    return line;
}

}  // namespace

void make_bar_state_texts(const state::DisplayRecords& display, BarStateTexts& texts) {
    texts.ysc.assign(table_entry(kYscTexts, 3, display.spinners.value[spinner_ysc]));
    texts.mode.assign(table_entry(kModeTexts, 4, display.spinners.value[spinner_mode]));
    texts.exp.assign(table_entry(kExpTexts, 3, display.spinners.value[spinner_exp]));
    texts.fit.assign(table_entry(kFitTexts, 3, display.spinners.value[spinner_fit]));
}

void build_bar_cell_bounds(BarCellBounds& bounds) {
    std::size_t n = 0;
    for (int box = 1; box <= kBoxes; ++box) {
        const BoxSpan span = box_span(0, box);
        bounds.offsets.at(n++) = static_cast<std::int16_t>(span.x1);
        bounds.offsets.at(n++) = static_cast<std::int16_t>(span.x2);
    }
    for (int c : kSeparatorChars) bounds.offsets.at(n++) = static_cast<std::int16_t>(8 * c);
    // The sorted order defines the cell numbers: 0, 32, 64, 104, 112 and so on. Gaps between boxes
    // count as cells too; 104 to 112 is cell 4.
    std::sort(bounds.offsets.begin(), bounds.offsets.end());
}

void draw_arrow_glyph(int x, int y, int kind, int colour) {
    int a = kind;
    bool both_ways = false;
    if (std::abs(kind) > 10) {
        a = std::abs(kind) - 10;
        both_ways = true;
    }
    draw_arrow_head(x, y, a, colour);
    if (both_ways && a > 0) {
        a = -a;
        draw_arrow_head(x, y, a, colour);
    }
    // The shaft relies on the colour left set by draw_arrow_head. For kind 1 it runs from the
    // head's base at x - 2 to x + 6, for kind 11 only between the two bases, x - 2 to x + 2. A
    // negative a passes the corners in descending order.
    const int m = both_ways ? 1 : 3;
    platform::rectangle(platform::Fill::solid, x - 2 * a, y - a, x + 2 * m * a, y + a);
}

void paint_bar_cell(const GlyphFonts& fonts, const state::ScreenLayout& layout, BarCellPlace place,
                    std::string_view text, int count, int colour) {
    const auto [x_offset, width, text_x, row] = place;
    const int x1 = layout.bar_x0() + x_offset;
    const int h = layout.h;
    // The fill stays one pixel inside the row's top and bottom lines so that the border survives:
    // row 2 with h = 20 is filled from 21 to 39.
    fill(colour, x1, (row - 1) * h + 1, x1 + width, row * h - 1);
    draw_glyph_text(fonts, text, count, x1 + text_x, (row - 1) * h + 5);
}

rec::FixedText<3> pf_cell_text(int pf_value) {
    if (pf_value == 6) return rec::FixedText<3>(" M ");
    if (pf_value < 0 || pf_value > 9) return rec::FixedText<3>();
    const char digit[4] = {' ', static_cast<char>('0' + pf_value), ' ', '\0'};
    return rec::FixedText<3>(digit);
}

void highlight_command(const GlyphFonts& fonts, const state::ScreenLayout& layout, std::string_view code, int colour) {
    const std::optional<CommandRow> row = find_command_row(code);
    if (!row) return;
    BarCellBounds bounds;
    build_bar_cell_bounds(bounds);
    // Cell 2 has edges 32 and 64, so offset 33 and width 30 fill 33 to 63 and leave both edge
    // lines whole.
    const int x_offset = bounds.bound(row->cell) + 1;
    const int width = row->highlight_width != 0 ? row->highlight_width
                                                : bounds.bound(row->cell + 1) - bounds.bound(row->cell) - 2;
    paint_bar_cell(fonts, layout, {x_offset, width, row->label_inset, row->bar_row}, row->label,
                   static_cast<int>(row->label.size()), colour);
}

void draw_command_bar(const GlyphFonts& fonts, const state::DisplayRecords& display) {
    const int x0 = display.layout.bar_x0();
    const int h = display.layout.h;
    BarStateTexts texts;
    make_bar_state_texts(display, texts);
    const rec::FixedText<3> pf_text = pf_cell_text(display.spinners.value[spinner_pf]);
    BarCellBounds bounds;
    build_bar_cell_bounds(bounds);

    for (int box = 1; box <= kBoxes; ++box) {
        const BoxSpan span = box_span(x0, box);
        fill(kBlue, span.x1, 0, span.x2, h);
        outline(kWhite, span.x1, 0, span.x2, h);
    }
    draw_glyph_text(fonts, row_labels(bounds, 1), static_cast<int>(kLabelLength), x0 + 4, 5);

    for (int box = 1; box <= kBoxes; ++box) {
        const BoxSpan span = box_span(x0, box);
        const bool red = box == 2 || box == 3 || box == 6;
        fill(red ? kRed : kBlue, span.x1, h, span.x2, 2 * h);
    }
    const BoxSpan selector_box = box_span(x0, 1), exp_box = box_span(x0, 4), ip_box = box_span(x0, 6);
    // These fills recolour parts of boxes and end on separators: exp_box.x1 + 32, for one, is
    // character 29. They run over the box edges, which is why the outlines of row two come
    // afterwards.
    fill(kRed, selector_box.x2 - 40, h, selector_box.x2, 2 * h);
    fill(kRed, exp_box.x1, h, exp_box.x1 + 32, 2 * h);
    fill(kRed, exp_box.x2 - 24, h, exp_box.x2, 2 * h);
    fill(kBlue, ip_box.x1, h, ip_box.x1 + 32, 2 * h);
    for (int box = 1; box <= kBoxes; ++box) {
        const BoxSpan span = box_span(x0, box);
        outline(kWhite, span.x1, h, span.x2, 2 * h);
    }

    fill(kBlack, x0 + 336, h, x0 + 352, 2 * h);
    outline(kWhite, x0 + 336, h, x0 + 352, 2 * h);

    std::string row_two = row_labels(bounds, 2);
    // Columns 14, 19 and 25 are the first characters of boxes 2, 3 and 4, and 49 is a separator.
    // They are fixed numbers, so a change to the box widths must be repeated here.
    place(row_two, 14, texts.ysc.view().substr(0, 3));
    place(row_two, 19, texts.mode.view());
    place(row_two, 25, texts.exp.view().substr(0, 3));
    place(row_two, 49, texts.fit.view().substr(0, 3));
    draw_glyph_text(fonts, row_two, static_cast<int>(kLabelLength), x0 + 4, h + 5);

    // The cell starts at 37 * 8 = 296, while row_two's characters start 4 pixels further in, so
    // this text cannot be part of that line.
    draw_glyph_text(fonts, pf_text.view(), 3, x0 + 296, h + 5);
    for (const CommandRow& row : command_rows()) {
        if (row.label.empty() || on_text_grid(bounds, row)) continue;
        draw_glyph_text(fonts, row.label, static_cast<int>(row.label.size()), x0 + label_x(bounds, row),
                        (row.bar_row - 1) * h + 5);
    }
    for (const CommandRow& row : command_rows()) {
        if (row.arrow == 0) continue;
        const int centre = (bounds.bound(row.cell) + bounds.bound(row.cell + 1)) / 2;
        draw_arrow_glyph(x0 + centre, h / 2 + (row.bar_row - 1) * h, row.arrow, kWhite);
    }

    const int inset = screen_size.height / 100;
    fill(display.spinners.value[spinner_colour], x0 + 340, h + inset, x0 + 348, 2 * h - inset);

    // The swatch left its own colour set, so white is chosen again. The separators come last
    // because the fills of both rows would cover them.
    platform::set_colour(kWhite);
    for (int c : kSeparatorChars) platform::line(x0 + 8 * c, 0, x0 + 8 * c, 2 * h);
}

void clear_plot_band(const state::ScreenLayout& layout) {
    const int h = layout.h;
    // With h = 20 the band starts at 60 - 6 = 54, so the rows between the bar's lower edge at 40
    // and there keep what they show.
    fill(kBlack, 1, 3 * h - h / 3, screen_size.width - 1, screen_size.height - 1);
}

}  // namespace display
