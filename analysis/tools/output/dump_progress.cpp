/*
 * Draws a light-blue raised panel towards the right end of the message line and writes the
 * percentage on it, placing both from the screen height and the layout at each call.
 */
#include "analysis/tools/output/dump_progress.hpp"

#include "analysis/display/glyph_text.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/screen/widgets.hpp"

using namespace state;
using namespace display;

namespace output {

void show_dump_progress(const state::GlyphFonts& fonts, const ScreenLayout& layout, int percent) {
    constexpr int kLightBlue = 9;
    const int s = layout.s, h = layout.h, r = layout.r;
    // The casts cut off fractions: height 480 with h = 19 gives y1 = 453 from 453.5, and then y2 =
    // 469 from 469.9.
    const int y1 = static_cast<int>(screen_size.height - 1.5 * h + 2.0);
    const int y2 = static_cast<int>(1.1 * h + y1 - 4.0);
    draw_raised_panel(static_cast<std::int16_t>(r - 56), static_cast<std::int16_t>(y1),
                      static_cast<std::int16_t>(r - 20), static_cast<std::int16_t>(y2), kLightBlue);
    // Width 2 puts a blank before a single digit, so the % sign keeps its column. The panel drawn
    // just before covers the previous figure.
    draw_glyph_text(fonts, rec::I(percent, 2) + "%", 3, r - 50, y1 + h - s);
}

}  // namespace output
