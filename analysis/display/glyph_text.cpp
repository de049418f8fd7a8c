/*
 * Draws text glyph by glyph from two bitmap fonts. Both drawing routines turn a character into a
 * glyph index, skip index 0, and hand a copy of the glyph's bytes to draw_glyph; they differ in
 * font, in character mapping and in whether a box is painted first.
 */
#include "analysis/display/glyph_text.hpp"

#include <algorithm>

#include "analysis/state/display_records.hpp"
#include "devlib/screen/glyphs.hpp"
#include "platform/screen.hpp"

using namespace state;

namespace display {

namespace {

// The index is not checked here; callers pass one that in_font has accepted.
GlyphRecord record_of(const GlyphFont& font, int glyph) {
    GlyphRecord record;
    record.bytes = font.glyph[glyph];
    return record;
}

bool in_font(int glyph) { return glyph >= 1 && glyph <= GlyphFont::kGlyphs; }

}  // namespace

int text_glyph_index(unsigned char code) {
    int glyph = code - 32;
    // Code 127 gives 95, beyond the 94 glyphs, and becomes 37; code 184 becomes 94, the last that
    // fits.
    if (glyph > GlyphFont::kGlyphs) glyph -= 58;
    return in_font(glyph) ? glyph : 0;
}

int cell_glyph_index(unsigned char code) {
    // Without the shift of the text font, codes above 126 have no glyph here.
    const int glyph = code - 32;
    return in_font(glyph) ? glyph : 0;
}

void draw_glyph_text(const GlyphFonts& fonts, std::string_view text, std::int32_t n, std::int32_t x, std::int32_t y,
                     int colour) {
    if (n <= 0) return;
    // The whole text is tested, not just its first n characters; an empty text returns here too.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) return;
    if (colour == 0) colour = kGlyphWhite;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < count; ++i) {
        const int glyph = text_glyph_index(static_cast<unsigned char>(text[i]));
        if (glyph == 0) continue;  // the blank, and codes without a glyph
        draw_glyph(static_cast<std::int16_t>(x + 8 * static_cast<int>(i)), static_cast<std::int16_t>(y),
                   record_of(fonts.text, glyph), 0, static_cast<std::int16_t>(colour));
    }
}

void draw_boxed_glyph_text(const GlyphFonts& fonts, std::int16_t x, std::int16_t y, std::string_view text,
                           std::int32_t n, std::int16_t orientation, std::int16_t colours) {
    if (n <= 0) return;
    const int foreground = colours % 16;
    const int background = colours / 16;
    const bool upward = orientation == 1;
    if (background > 0) {
        // A background above 15 is a black box (the read-out labels use 16).
        platform::set_colour(background > 15 ? 0 : background);
        // Upward text grows towards smaller y, so its box does as well.
        if (upward) {
            platform::rectangle(platform::Fill::solid, x, y, x + 7, y - 8 * n);
        } else {
            platform::rectangle(platform::Fill::solid, x, y, x + 8 * n, y + 7);
        }
    }
    // n sizes the box alone; the text is drawn to its own last non-blank character.
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    for (std::size_t i = 0; i < length; ++i) {
        const int glyph = cell_glyph_index(static_cast<unsigned char>(text[i]));
        if (glyph == 0) continue;
        // Counted from the character's position, so skipped blanks still take up their cell.
        const int step = 8 * static_cast<int>(i);
        const GlyphRecord record = record_of(fonts.cell, glyph);
        if (upward) {
            draw_glyph(x, static_cast<std::int16_t>(y - step), record, 1, static_cast<std::int16_t>(foreground));
        } else {
            draw_glyph(static_cast<std::int16_t>(x + step), y, record, 0, static_cast<std::int16_t>(foreground));
        }
    }
}

}  // namespace display
