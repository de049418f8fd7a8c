#pragma once
// The two-row command bar across the top of the analysis screen: nine boxes a
// row, the command labels, the seven value cells and the cell edges on which
// the command reader's hit-testing rests.
#include <array>
#include <cstdint>
#include <string_view>

#include "analysis/state/display_records.hpp"
#include "devlib/util/records.hpp"

namespace display {

// Texts of the YSC, MODE, EXP and FIT value cells.
struct BarStateTexts {
    rec::FixedText<4> ysc, mode, exp, fit;
};

// The 24 ascending x offsets (from the bar origin x0 = 43) of the cell edges;
// cell m (1..23) of a row spans x0 + bound(m) .. x0 + bound(m + 1) - 1.
struct BarCellBounds {
    std::array<std::int16_t, 24> offsets{};
    std::int16_t bound(int m) const { return offsets.at(static_cast<std::size_t>(m - 1)); }
};

inline constexpr int kBarCellCount = 23;

// From the display's value cells.
void make_bar_state_texts(const state::DisplayRecords& display, BarStateTexts& texts);
void build_bar_cell_bounds(BarCellBounds& bounds);

// A small filled arrow near (x, y): kind 1 points left, -1 right, 11 both ways;
// the scale is kind, or |kind| - 10 for the double arrow.
void draw_arrow_glyph(int x, int y, int kind, int colour);

// Where a cell lies: x_offset from the bar's left edge, its width, the text's
// inset from the cell's left edge, the bar row (1 or 2).
struct BarCellPlace {
    int x_offset = 0, width = 0, text_x = 0, row = 1;
};

// Repaints one cell: fill inside its border, then the first `count`
// characters of the text in white at text_x from the cell's left edge.
void paint_bar_cell(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, BarCellPlace place,
                    std::string_view text, int count, int colour);

// Repaints a command's cell in `colour` with its label; an unknown code paints nothing.
void highlight_command(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, std::string_view code,
                       int colour);

// The whole bar from the command table and the value cells.
void draw_command_bar(const state::GlyphFonts& fonts, const state::DisplayRecords& display);

// Black from just below the bar to the bottom of the screen (the message line included).
void clear_plot_band(const state::ScreenLayout& layout);

// The text of the PF value cell: the digit between blanks, " M " for peak labels.
rec::FixedText<3> pf_cell_text(int pf_value);

}  // namespace display
