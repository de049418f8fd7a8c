#include "analysis/state/display_records.hpp"

namespace state {

bool postscript_active = false;
bool postscript_landscape = false;
GlyphFont text_glyph_font;
GlyphFont cell_glyph_font;
ScreenLayout screen_layout;

void reset_display_records() {
    postscript_active = false;
    postscript_landscape = false;
    text_glyph_font = {};
    cell_glyph_font = {};
    screen_layout = {};
}

}  // namespace state
