#pragma once
// The platform's text output on the graphics screen: cells of 8 x 16 pixels,
// 30 rows of 80 columns (whatever row count the mode was requested with),
// rows and columns 1-based. Characters are code page 737 bytes.
// The text cursor is an overlay of the presentation and never enters the framebuffer.
#include <string_view>

namespace platform {

inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// Window given by its top-left and bottom-right cells, clipped to the screen.
void set_text_window(int top_row, int left_column, int bottom_row, int right_column);
// Position inside the window, 1-based relative to the window's top left.
void set_text_position(int row, int column);
int text_row();     // relative to the window
int text_column();  // relative to the window
void set_text_colour(int colour);       // foreground, 0-15 (others refused)
void set_text_background(int colour);   // cell background, 0 at mode set
// Writes bytes; '\n' moves to the next line's start; output wraps at the
// window's right edge and scrolls the window up at its bottom.
void output_text(std::string_view bytes);
void set_text_cursor(bool on);
bool text_cursor_on();

// The 8 x 16 glyph of a code page 737 byte: 16 rows, bit 7 the left pixel.
const unsigned char* text_font_glyph(unsigned char code);

}  // namespace platform
