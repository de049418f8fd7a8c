// Text output into the framebuffer: opaque 8 x 16 cells in the text colour on
// the text background. A character in the window's last column leaves the
// position there with the wrap pending; the next character (or '\n') moves to
// the next line's start. A move below the window's bottom scrolls the window's
// pixels (and only those) up one row, so the position never leaves the window.
#include <algorithm>
#include <cstring>

#include "platform/font/text_font.hpp"
#include "platform/screen/screen_state.hpp"
#include "platform/text_screen.hpp"

namespace platform {
namespace {

using detail::screen_state;
using detail::TextState;

// Both edges belong to the window: top 3 and bottom 10 make 8 rows.
int window_rows(const TextState& text) { return text.bottom - text.top + 1; }
int window_columns(const TextState& text) { return text.right - text.left + 1; }

// Blanks the window's part of an absolute text row.
void clear_window_row(int screen_row, const TextState& text) {
    auto& pixels = screen_state().pixels;
    const auto background = static_cast<std::uint8_t>(text.background);
    // Text rows count from 1, pixel rows from 0: row 3 covers pixel rows 32 to 47. The right edge
    // needs no minus 1, because std::fill stops before its end pointer.
    for (int y = (screen_row - 1) * kCellHeight; y < screen_row * kCellHeight; ++y) {
        auto* pixel_row = &pixels[static_cast<std::size_t>(y) * kScreenWidth];
        std::fill(pixel_row + (text.left - 1) * kCellWidth, pixel_row + text.right * kCellWidth, background);
    }
}

void scroll_window(const TextState& text) {
    auto& pixels = screen_state().pixels;
    const std::size_t span = static_cast<std::size_t>(window_columns(text)) * kCellWidth;
    const int x = (text.left - 1) * kCellWidth;
    // Runs from the top down, since each pixel row takes its contents from one cell height below
    // and that source must be read before it is overwritten. In a one-row window the loop does
    // nothing and only the clearing remains.
    for (int y = (text.top - 1) * kCellHeight; y < (text.bottom - 1) * kCellHeight; ++y) {
        std::memmove(&pixels[static_cast<std::size_t>(y) * kScreenWidth + x],
                     &pixels[static_cast<std::size_t>(y + kCellHeight) * kScreenWidth + x], span);
    }
    clear_window_row(text.bottom, text);
}

// Clearing the pending wrap here means that a line which exactly fills the window and then ends in
// '\n' moves down one row, not two.
void new_line(TextState& text) {
    text.wrap_pending = false;
    text.column = 1;
    if (text.row < window_rows(text)) {
        ++text.row;
    } else {
        scroll_window(text);
    }
}

void draw_cell(unsigned char code, const TextState& text) {
    auto& state = screen_state();
    const unsigned char* glyph = text_font_glyph(code);
    // Window edge and position both count from 1, hence the minus 2: left 5 and column 3 give (5 +
    // 3 - 2) * 8 = 48, the first pixel of absolute column 7.
    const int x = (text.left + text.column - 2) * kCellWidth;
    const int y = (text.top + text.row - 2) * kCellHeight;
    for (int gy = 0; gy < kCellHeight; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
            // The highest bit of a glyph byte is the leftmost pixel.
            const bool ink = (glyph[gy] >> (7 - gx)) & 1;
            detail::put_pixel(state, x + gx, y + gy, ink ? text.colour : text.background);
        }
    }
}

}  // namespace

namespace detail {

TextCell text_cursor_cell() {
    // Turns the window-relative position into an absolute cell, still counted from 1, which is the
    // form the cursor overlay expects.
    const TextState& text = screen_state().text;
    return {text.top + text.row - 1, text.left + text.column - 1};
}

}  // namespace detail

void set_text_window(int top_row, int left_column, int bottom_row, int right_column) {
    TextState& text = screen_state().text;
    // The corners may come in either order. Sorting before clamping keeps top <= bottom and left
    // <= right, so the window has at least one cell even when both corners lie off the screen. The
    // position is relative to the window, so it starts again at the first cell.
    text.top = std::clamp(std::min(top_row, bottom_row), 1, kTextRows);
    text.bottom = std::clamp(std::max(top_row, bottom_row), 1, kTextRows);
    text.left = std::clamp(std::min(left_column, right_column), 1, kTextColumns);
    text.right = std::clamp(std::max(left_column, right_column), 1, kTextColumns);
    text.row = 1;
    text.column = 1;
    text.wrap_pending = false;
}

void set_text_position(int row, int column) {
    TextState& text = screen_state().text;
    // Row and column are relative to the window and are pulled inside it. An explicit move also
    // drops a pending wrap, so the next character lands exactly here.
    text.row = std::clamp(row, 1, window_rows(text));
    text.column = std::clamp(column, 1, window_columns(text));
    text.wrap_pending = false;
}

int text_row() { return screen_state().text.row; }
int text_column() { return screen_state().text.column; }

void set_text_colour(int colour) {
    // A colour outside the palette is ignored and the current one stays.
    if (colour >= 0 && colour < kColourCount) screen_state().text.colour = colour;
}

void set_text_background(int colour) {
    if (colour >= 0 && colour < kColourCount) screen_state().text.background = colour;
}

void output_text(std::string_view bytes) {
    TextState& text = screen_state().text;
    for (const char byte : bytes) {
        if (byte == '\n') {
            new_line(text);
            continue;
        }
        // The wrap is carried out only when another character follows, so filling the last cell of
        // the bottom row does not scroll the window by itself.
        if (text.wrap_pending) new_line(text);
        // The cast maps bytes above 127 to glyphs 128 to 255; a signed char would give a negative
        // index.
        draw_cell(static_cast<unsigned char>(byte), text);
        if (text.column < window_columns(text)) {
            ++text.column;
        } else {
            text.wrap_pending = true;
        }
    }
}

void set_text_cursor(bool on) { screen_state().text.cursor_on = on; }
bool text_cursor_on() { return screen_state().text.cursor_on; }

const unsigned char* text_font_glyph(unsigned char code) { return detail::kTextFontGlyphs[code]; }

}  // namespace platform
