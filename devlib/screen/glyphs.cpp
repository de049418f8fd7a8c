/*
 * Walks a font record row by row and sets a pixel for each non-zero half-byte, leaving the
 * background untouched elsewhere.
 */
#include "devlib/screen/glyphs.hpp"

#include "platform/screen.hpp"

void draw_glyph(std::int16_t x, std::int16_t y, const GlyphRecord& glyph, std::int16_t orientation,
                std::int16_t colour) {
    if (colour < 0 || colour > 16) colour = 0;
    const int width = glyph.width();
    const int height = glyph.height();
    const int row_bytes = (width + 1) / 2;
    bool colour_set = false;
    for (int r = 0; r < height; ++r) {
        for (int b = 0; b < row_bytes; ++b) {
            const std::size_t at = GlyphRecord::kHeaderSize + static_cast<std::size_t>(r * row_bytes + b);
            // A header of 8 x 18 asks for 4 + 18 * 4 = 76 bytes, so drawing ends two bytes short
            // of it.
            if (at >= GlyphRecord::kSize) return;
            const std::uint8_t pair = glyph.bytes[at];
            for (int half = 0; half < 2; ++half) {
                const bool set = half == 0 ? (pair >> 4) != 0 : (pair & 0x0F) != 0;
                if (!set) continue;
                // Set once, at the first set pixel, so an empty glyph leaves the current drawing
                // colour as it was.
                if (!colour_set) {
                    platform::set_colour(colour);
                    colour_set = true;
                }
                const int i = 2 * b + half;
                if (orientation == 1)
                    platform::set_pixel(x + r, y - i);
                else
                    platform::set_pixel(x + i, y + r);
            }
        }
    }
}
