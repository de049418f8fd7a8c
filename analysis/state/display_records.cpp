/*
 * Holds two global glyph fonts and resets them to defaults.
 */
#include "analysis/state/display_records.hpp"

namespace state {

GlyphFont text_glyph_font;
GlyphFont cell_glyph_font;

void reset_display_records() {
    text_glyph_font = {};
    cell_glyph_font = {};
}

}  // namespace state
