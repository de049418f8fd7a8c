/*
 * Paints the panel at fixed pixel positions, one row for each load position k, counted from 1.
 * row_y gives a row's top edge, and names, bars and counts are placed from it, so they stay in
 * line. draw_slot_panel lays down the whole panel; the other routines repaint single parts of it
 * and keep no state between calls.
 */
#include "analysis/display/slot_panel.hpp"

#include <string>

#include "analysis/display/glyph_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/widgets.hpp"
#include "platform/screen.hpp"
#include "platform/session.hpp"
#include "platform/text_screen.hpp"

using namespace state;

namespace display {

namespace {

constexpr int kPanelColour = 12, kBoxColour = 5, kProgressColour = 4;
constexpr int kNameLength = 12;

// Row 1 starts at 111 and row 6 at 271; boxes 20 pixels high leave 12 between rows.
int row_y(int k) { return 32 * k + 79; }

void draw_progress_box(int k) {
    const int y = row_y(k);
    draw_framed_box(331, y, 537, y + 19, kBoxColour);
}

void fill_count_block(int k) {
    const int y = row_y(k);
    platform::set_colour(kPanelColour);
    platform::rectangle(platform::Fill::solid, 552, y, 585, y + 19);
}

}  // namespace

void clear_slot_name(int k) {
    const int y = row_y(k);
    draw_framed_box(203, y, 307, y + 19, kBoxColour);
}

void draw_slot_name(const GlyphFonts& fonts, int k, std::string_view name) {
    draw_glyph_text(fonts, name, kNameLength, 207, row_y(k) + 4);
}

void draw_slot_name_character(const GlyphFonts& fonts, int k, int index, char c) {
    draw_glyph_text(fonts, std::string(1, c), 1, 207 + 8 * index, row_y(k) + 4);
}

// n counts from 1, one more than the index the character was drawn at: n = 3 wipes x 223 to 231.
// Rows y + 2 to y + 17 stay inside the box's outline.
void erase_slot_name_character(int k, int n) {
    const int y = row_y(k);
    platform::set_colour(kBoxColour);
    platform::rectangle(platform::Fill::solid, 207 + 8 * (n - 1), y + 2, 215 + 8 * (n - 1), y + 17);
}

void clear_slot_row(int k) {
    clear_slot_name(k);
    draw_progress_box(k);
    fill_count_block(k);
}

void clear_slot_panel_message() { draw_framed_box(193, 416, 445, 435, kBoxColour); }

void show_slot_panel_message(const GlyphFonts& fonts, std::string_view text, int x) {
    clear_slot_panel_message();
    draw_glyph_text(fonts, text, static_cast<std::int32_t>(text.size()), x, 420);
    platform::log_message(text);
}

void draw_slot_panel(const GlyphFonts& fonts, const SpectrumNames& names) {
    draw_raised_panel(27, 56, 611, 448, kPanelColour);
    for (int k = 1; k <= kSpectrumCount; ++k) {
        const int y = row_y(k);
        draw_raised_panel(91, y, 187, y + 19, kPanelColour);
        const std::string label = "SPECTRUM " + std::to_string(k);
        draw_glyph_text(fonts, label, static_cast<std::int32_t>(label.size()), 99, y + 4);
        clear_slot_name(k);
        if (!names.name[k].blank()) draw_slot_name(fonts, k, names.name[k].view());
        draw_progress_box(k);
    }
    clear_slot_panel_message();
}

// One pixel column of the progress bar every two rows read.
void show_slot_progress(int k, const specfiles::SpectrumPiece& piece) {
    // The bar is redrawn whole from an empty box, so its length follows from rows_done alone: 10
    // rows reach column 336.
    draw_progress_box(k);
    fill_count_block(k);
    const int y = row_y(k);
    platform::set_colour(kProgressColour);
    for (int j = 1; j <= piece.rows_done; ++j) platform::line(331 + j / 2, y + 1, 331 + j / 2, y + 18);
}

void show_slot_channel_count(const GlyphFonts& fonts, int k, int count) {
    // The old count is not cleared here; show_slot_progress and clear_slot_row do that.
    draw_glyph_text(fonts, rec::I(count, 4), 4, 553, row_y(k) + 4);
}

void show_slot_split_mark(const GlyphFonts& fonts, int k) { draw_glyph_text(fonts, " ** ", 4, 585, row_y(k) + 4); }

void place_slot_cursor(int k, int column, bool visible) {
    // Two text rows go to each panel row: k = 1 gives text row 8, k = 6 gives 18.
    platform::set_text_position(2 * k + 6, column);
    platform::set_text_cursor(visible);
}

}  // namespace display
