#pragma once
// Text in the program's two bitmap fonts: labels, captions and messages.
#include <cstdint>
#include <string_view>

#include "analysis/state/display_records.hpp"

namespace display {

// The first n characters (never more than the text holds) at an 8-pixel
// pitch in the text font, upper left corner at (x, y), in `colour` (0 is
// white too). A blank leaves its place untouched. Codes 127-184 use the glyph
// of code - 58 (the Greek letters of the X-ray labels).
inline constexpr int kGlyphWhite = 15;
void draw_glyph_text(const state::GlyphFonts& fonts, std::string_view text, std::int32_t n, std::int32_t x,
                     std::int32_t y, int colour = kGlyphWhite);

// The text without trailing blanks in 8 x 8 cells of the cell font, on a box of
// n cells when the background colour (colours div 16) is not 0. orientation 1
// reads upward from (x, y); 0 is horizontal. colours = fg + 16 x bg.
void draw_boxed_glyph_text(const state::GlyphFonts& fonts, std::int16_t x, std::int16_t y, std::string_view text,
                           std::int32_t n, std::int16_t orientation, std::int16_t colours);

// Glyph index 1..94 used for a character by each routine, 0 for none.
int text_glyph_index(unsigned char code);
int cell_glyph_index(unsigned char code);

}  // namespace display
