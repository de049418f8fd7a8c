#include "analysis/state/display_records.hpp"

namespace state {

GlyphFont text_glyph_font;
GlyphFont cell_glyph_font;
ScreenLayout screen_layout;

void reset_display_records() {
    text_glyph_font = {};
    cell_glyph_font = {};
    screen_layout = {};
}

}  // namespace state
