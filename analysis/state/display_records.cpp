#include "analysis/state/display_records.hpp"

namespace state {

DisplayList display_list;
ExpansionWindow expansion_window;
SlotViewState slot_view_state;
SlotFrames slot_frames;
SlotYLimits slot_y_limits;
std::int16_t plot_mode = 0;
std::int16_t dot_size = 0;
std::int16_t counts_title_x = 0;
bool greek_axis_titles = false;
bool background_drawn = false;
GlyphFont text_glyph_font;
GlyphFont cell_glyph_font;
ScreenLayout screen_layout;
SpinnerValues spinner_values;

void reset_display_records() {
    display_list = {};
    expansion_window = {};
    slot_view_state = {};
    slot_frames = {};
    slot_y_limits = {};
    plot_mode = 0;
    dot_size = 0;
    counts_title_x = 0;
    greek_axis_titles = false;
    background_drawn = false;
    text_glyph_font = {};
    cell_glyph_font = {};
    screen_layout = {};
    spinner_values = {};
}

}  // namespace state
