/*
 * Draws a panel of three rows, centroid energy, net area and error, and repeats it on the
 * PostScript page. show_peak_info derives the panel and row positions from the plot frame and the
 * layout's text height, draws the screen version, then computes page positions from the same
 * pixels inside the on_page callback. Screen y grows downwards and page y upwards, so each step
 * down a row adds on the screen and subtracts on the page.
 */
#include "analysis/tools/identify/peak_info_panel.hpp"

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/pspaths.hpp"
#include "devlib/screen/widgets.hpp"
#include "devlib/util/records.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace identify {

namespace {

constexpr std::int16_t kPanelColour = 12, kBoxColour = 5;
constexpr std::int32_t kCourier11 = 11;

std::int32_t trunc_page(double value) { return static_cast<std::int32_t>(value); }

// The box spans 85 pixels from xl + 72 and starts 2 pixels above the text row y; it is drawn
// before the text, which would otherwise be covered.
void value_box(const ScreenLayout& layout, std::int32_t xl, std::int32_t y) {
    draw_framed_box(static_cast<std::int16_t>(xl + 72), static_cast<std::int16_t>(y - 2),
                    static_cast<std::int16_t>(xl + 157), static_cast<std::int16_t>(y - 2 + layout.s + 1),
                    kBoxColour);
}

void page_box(PageCopy& page, std::int32_t xl, std::int32_t top, std::int32_t bottom) {
    // Same left and right pixels as value_box, turned into page units: xl 20 gives 0.8 * 92 + 42.1
    // = 115.7, cut to 115.
    write_postscript_panel_outline(static_cast<std::int16_t>(trunc_page(0.8 * (xl + 72) + 42.1)),
                                   static_cast<std::int16_t>(bottom),
                                   static_cast<std::int16_t>(trunc_page(output::kPagePoint.x(double(xl + 157)))),
                                   static_cast<std::int16_t>(top), postscript_stream(page));
}

}  // namespace

std::string centroid_text(float e) {
    // The cut does not round: 1332.49 is formatted as " 1332.49" and shown as " 1332.4".
    const std::string value = e < 100.0f ? rec::F(e, 8, 3) : e < 10000.0f ? rec::F(e, 8, 2) : rec::F(e, 8, 1);
    return value.substr(0, 7);
}

void show_peak_info(const Records& records, const DrawingSurface& surface, float e, std::int32_t net,
                    std::int32_t err, const display::PlotFrame& frame) {
    const state::GlyphFonts& fonts = records.fonts;
    const ScreenLayout& layout = records.display.layout;
    const std::int32_t x0 = frame.x0, x1 = frame.x1, y0 = frame.y0;
    const std::int32_t h = layout.h;
    // Frames narrower than 200 pixels get the small margin. With x0 50 and m 10 the panel runs
    // from 60 to 238 and the value boxes end at 227, m + 1 pixels inside.
    const std::int32_t m = x1 - x0 < 200 ? 2 : 10;
    const std::int32_t px1 = x0 + m, px2 = px1 + 2 * m + 158;
    const std::int32_t py1 = y0 + h + 4, py2 = py1 + 3 * h - 2 * (h / 16) + 20;
    draw_raised_panel(static_cast<std::int16_t>(px1), static_cast<std::int16_t>(py1),
                      static_cast<std::int16_t>(px2), static_cast<std::int16_t>(py2), kPanelColour);
    const std::int32_t xl = x0 + 2 * m;

    const std::string energy = centroid_text(e);
    const std::string rows[2][2] = {{"NET AREA:", rec::I(net, 9)}, {"    +-   ", rec::I(err, 9)}};
    std::int32_t y = py1 + 8;
    value_box(layout, xl, y);
    draw_glyph_text(fonts, "CENTROID:", 9, xl, y);
    draw_glyph_text(fonts, energy, 7, xl + 64, y);
    draw_glyph_text(fonts, "keV", 3, xl + 128, y);
    // The loop moves y on; the page copy starts again from this row.
    const std::int32_t first_row_y = y;
    for (const auto& row : rows) {
        y += h + 4;
        value_box(layout, xl, y);
        draw_glyph_text(fonts, row[0], 9, xl, y);
        draw_glyph_text(fonts, row[1], 9, xl + 80, y);
    }
    surface.on_page([&](PageCopy& page) {
        const std::int32_t q1 = trunc_page(output::kPageBoxEdge.y(double(py1)));
        // Taking off another 0.5 before the cut sets the lower edge by rounding: q1 700 and a
        // height of 66 give 646.7, so 646.
        const std::int32_t q2 = trunc_page(q1 - 0.8 * (py2 - py1) - 0.5);
        write_postscript_panel_outline(static_cast<std::int16_t>(trunc_page(output::kPagePoint.x(double(px1)))),
                                       static_cast<std::int16_t>(q2),
                                       static_cast<std::int16_t>(trunc_page(output::kPagePoint.x(double(px2)))),
                                       static_cast<std::int16_t>(q1), postscript_stream(page));
        const std::int32_t t = trunc_page(output::kPagePoint.x(double(xl)));
        std::int32_t b1 = trunc_page(output::kPageBoxEdge.y(double(first_row_y - 2)));
        std::int32_t b2 = trunc_page(b1 - 0.8 * (h + 1) - 0.5);
        page_box(page, xl, b1, b2);
        // The offsets 51, 102 and, below, 64 are the screen offsets 64, 128 and 80 times 0.8, cut
        // to whole units.
        write_postscript_text(page, layout, "CENTROID:", 9, t, b1 - 2, kCourier11);
        write_postscript_text(page, layout, energy, 7, t + 51, b1 - 2, kCourier11);
        write_postscript_text(page, layout, "keV", 3, t + 102, b1 - 2, kCourier11);
        // The further rows step by 16 page units while their boxes are 0.8 h high.
        for (const auto& row : rows) {
            // The step follows h: at h 19 it is 16, and a box from 600 reaches down to 584, where
            // the next one begins.
            b1 -= trunc_page(0.8 * (h + 1));
            b2 = trunc_page(b1 - 0.8 * h);
            page_box(page, xl, b1, b2);
            write_postscript_text(page, layout, row[0], 9, t, b1 - 2, kCourier11);
            write_postscript_text(page, layout, row[1], 9, t + 64, b1 - 2, kCourier11);
        }
    });
}

}  // namespace identify
