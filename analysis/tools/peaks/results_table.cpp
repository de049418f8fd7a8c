/*
 * Draws the fitted peaks as blocks of framed rows on the screen and repeats each block in page
 * coordinates on the PostScript copy. The layout decides how many blocks there are and where they
 * stand; a drawer object, built once per table, then draws a block's panel and headers and after
 * that its rows on top of them. Peak parameters come as a flat list of three values per peak and
 * are turned into energy, FWHM and area just before a row is written. When the blocks share one
 * place, the user is asked before the next one covers the last, and the return value reports that
 * question.
 */
#include "analysis/tools/peaks/results_table.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/services.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/results_table_layout.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "analysis/peaks/core/fitted_peak_quantities.hpp"
#include "devlib/screen/pspaths.hpp"
#include "devlib/screen/widgets.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace peaks {

namespace {

constexpr int kPanelColour = 12, kBoxColour = 5;
constexpr std::int32_t kHeaderHeight = 17;
constexpr std::int32_t kHelvetica11 = 111;

// The cast cuts off the fraction rather than rounding, so page edges can differ by up to a point
// from the exact position.
std::int32_t page_x(double x) { return static_cast<std::int32_t>(output::kPagePoint.x(x)); }

// The three columns of a block: left and right edge of each header panel.
struct Column {
    std::int32_t left, right;
    std::string_view title;
};

// The edges follow from the block's left edge l and the gap g. With l = 100 and g = 8 the panels
// span 108 to 164, 180 to 228 and 244 to 324, two gaps apart. The layout gives such a block a
// right edge of 340, so these widths and the layout's block width must be changed together.
std::array<Column, 3> block_columns(std::int32_t l, std::int32_t g) {
    return {{{l + g, l + 2 * g + 48, "ENERGY"},
             {l + 4 * g + 48, l + 6 * g + 80, "FWHM"},
             {l + 8 * g + 80, l + 10 * g + 144, "NET AREA"}}};
}

void outline(PageCopy& page, std::int32_t x1, std::int32_t bottom, std::int32_t x2, std::int32_t top) {
    write_postscript_panel_outline(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(bottom),
                                   static_cast<std::int16_t>(x2), static_cast<std::int16_t>(top),
                                   postscript_stream(page));
}

// Holds references to the fonts, surface, screen layout and table layout, so those must outlive
// it. The vertical positions are fixed at construction and shared by all blocks; just the
// horizontal place comes from the block passed in.
class BlockDrawer {
public:
    BlockDrawer(const state::GlyphFonts& fonts, const DrawingSurface& surface, const ScreenLayout& screen,
                const ResultsTableLayout& layout, std::int32_t y0, float b)
        : fonts_(fonts), surface_(surface), screen_(screen), layout_(layout), b_(b), row_height_(screen.h) {
        panel_top_ = y0 + row_height_ + 4;
        // Sized so that the last row's box ends inside the panel: that box ends 21 pixels plus the
        // row heights below panel_top_, the panel 24 plus the row heights. With rows of 16 pixels
        // and six rows the panel is 26 + 96 - 2 = 120 high.
        panel_bottom_ = panel_top_ + 26 + row_height_ * layout.panel_rows - 2;
        header_top_ = y0 + row_height_ + 8;
    }

    void frame(const ResultsTableBlock& block) const {
        draw_raised_panel(s16(block.left), s16(panel_top_), s16(block.right), s16(panel_bottom_), kPanelColour);
        const auto columns = block_columns(block.left, layout_.gap);
        for (const Column& column : columns) {
            draw_raised_panel(s16(column.left), s16(header_top_), s16(column.right), s16(header_top_ + kHeaderHeight),
                              kPanelColour);
            // The ENERGY title sits two pixels further left than the gap alone would put it. The
            // page copy below repeats the same shift, so both places must change together.
            const std::int32_t title_x = column.left + layout_.gap - (column.title == "ENERGY" ? 2 : 0);
            draw_glyph_text(fonts_, column.title, static_cast<std::int32_t>(column.title.size()), title_x,
                            header_top_ + 2);
        }
        surface_.on_page([&](PageCopy& page) {
            const auto top = static_cast<std::int32_t>(output::kPageExact.y(double(panel_top_)));
            // Page y grows upwards, so the bottom is the top minus the height, at 0.8 points to a
            // pixel. A panel 120 pixels high with its top at 400 ends at 400 - 96 - 0.5 = 303.5,
            // cut to 303.
            const auto bottom = static_cast<std::int32_t>(top - 0.8 * (panel_bottom_ - panel_top_) - 0.5);
            outline(page, page_x(block.left), bottom, page_x(block.right), top);
            const auto header_top = static_cast<std::int32_t>(output::kPageBoxEdge.y(double(header_top_ - 2)));
            const auto header_bottom = static_cast<std::int32_t>(header_top - 0.8 * kHeaderHeight - 0.5);
            const auto title_y = static_cast<std::int32_t>(output::kPagePoint.y(double(header_top_ + 2)));
            for (const Column& column : columns) {
                outline(page, page_x(column.left), header_bottom, page_x(column.right), header_top);
                const std::int32_t title_x = column.left + layout_.gap - (column.title == "ENERGY" ? 2 : 0);
                const std::int32_t x = column.title == "ENERGY" ? static_cast<std::int32_t>(output::kPageExact.x(double(title_x)))
                                                                : page_x(title_x);
                write_postscript_text(page, screen_, column.title, static_cast<std::int32_t>(column.title.size()), x,
                                      title_y, kHelvetica11);
            }
        });
    }

    // Expects frame() to have been called for the same block, since the row boxes go over its
    // panel. Energy calibration enters through a and c here and through the b given to the
    // constructor, which also sets the decimals of the energy field.
    void rows(const ResultsTableBlock& block, std::int32_t low, float a, float c, PeakValues parameters,
              float area_factor) const {
        const std::int32_t g = layout_.gap;
        const auto columns = block_columns(block.left, g);
        ResultsRowFormat format(layout_.compact, b_);
        const std::int32_t page_row_top = static_cast<std::int32_t>(output::kPageBoxEdge.y(double(header_top_)));
        // Comes to 0.8 * 17 + 2.0 = 15.6, cut to 15. Page rows thus stand 15 points apart with
        // boxes 14 points high, whatever the row height on the screen.
        const std::int32_t page_row_step = static_cast<std::int32_t>(0.8 * kHeaderHeight + 2.0);
        const std::int32_t page_text_x = static_cast<std::int32_t>(0.8 * (block.left + 2 * g) + 36.5);
        // Width of the energy and FWHM part on the page, counted as 8-pixel characters at 0.8
        // points a pixel. The 14 characters of the wide form give 90 points, the 11 of the compact
        // form 70.
        const std::int32_t area_shift = static_cast<std::int32_t>(0.8 * 8 * format.leading_width() + 0.5);
        for (int r = 1; r <= block.rows; ++r) {
            const int p = block.first_peak + r - 1;
            // Peak numbers start at 1 and each peak owns three consecutive values, so peak 7 reads
            // indices 18, 19 and 20. The index is not checked here; the caller limits the peak
            // count to what the list holds.
            const auto value = [&](int i) { return parameters[static_cast<std::size_t>(3 * p - 3 + i)]; };
            const FittedPeakQuantities peak =
                fitted_peak_quantities(value(0), value(1), value(2), low, {a, b_, c}, area_factor);
            // The cast drops the fraction of the area, so 1234.9 counts are shown as 1234.
            const std::string text = format.row(peak.energy_kev, peak.fwhm_kev, static_cast<std::int64_t>(peak.area));
            const std::int32_t row_top = header_top_ + row_height_ * r;
            for (const Column& column : columns)
                draw_framed_box(s16(column.left), s16(row_top), s16(column.right), s16(row_top + kHeaderHeight),
                                kBoxColour);
            draw_glyph_text(fonts_, text, static_cast<std::int32_t>(text.size()), block.left + 2 * g - 2, row_top + 2);
            surface_.on_page([&](PageCopy& page) {
                const std::int32_t y = page_row_top - r * page_row_step;
                for (const Column& column : columns) outline(page, page_x(column.left), y - 14, page_x(column.right), y);
                // The row goes to the page in two pieces, the second at its own x. The area column
                // therefore starts at the same place in each row, however wide the text before it
                // is printed.
                write_postscript_text(page, screen_, text, format.leading_width(), page_text_x, y - 2, kHelvetica11);
                const std::string_view area = std::string_view(text).substr(static_cast<std::size_t>(format.leading_width()));
                write_postscript_text(page, screen_, area, format.area_width(), page_text_x + area_shift, y - 2,
                                      kHelvetica11);
            });
        }
    }

private:
    // Narrows without a check, so the coordinates passed in must fit 16 bits.
    static std::int16_t s16(std::int32_t v) { return static_cast<std::int16_t>(v); }
    const state::GlyphFonts& fonts_;
    const DrawingSurface& surface_;
    const ScreenLayout& screen_;
    const ResultsTableLayout& layout_;
    float b_;
    std::int32_t row_height_;
    std::int32_t panel_top_ = 0, panel_bottom_ = 0, header_top_ = 0;
};

bool continue_to_next_block(display::Services& services) {
    constexpr std::string_view question = "CONTINUE ? (Y/N)";
    services.show(question);
    const bool yes = services.ask_yes() == YesAnswer::yes;
    // Blanks the message line again for either answer.
    services.show_message(" ", 1);
    return yes;
}

}  // namespace

bool draw_results_table(const Records& records, display::Services& services, const DrawingSurface& surface,
                        const display::PlotView& plot, std::int32_t low, std::int32_t peaks, PeakValues parameters,
                        bool asymmetric) {
    const float a = plot.calibration.a, b = plot.calibration.b, c = plot.calibration.c;
    // Guards the parameter reads in rows(): a list of 20 values holds six whole peaks, so a larger
    // count is cut to 6. With a count of zero no block is laid out, nothing is drawn and the
    // result is false.
    peaks = std::min<std::int32_t>(peaks, static_cast<std::int32_t>(parameters.size() / 3));
    const ResultsTableLayout layout = layout_results_table(plot.frame.x0, plot.frame.x1, peaks);
    const BlockDrawer drawer(services.fonts(), surface, records.display.layout, layout, plot.frame.y0, b);
    bool asked = false;
    for (int k = 0; k < layout.block_count; ++k) {
        const ResultsTableBlock& block = layout.blocks.at(static_cast<std::size_t>(k));
        if (k > 0 && !layout.side_by_side) {
            // Set before the answer is known, because the question has been on the screen even if
            // the user declines. On a no the block already drawn stays.
            asked = true;
            if (!continue_to_next_block(services)) break;
        }
        drawer.frame(block);
        drawer.rows(block, low, a, c, parameters, peak_area_factor(asymmetric));
    }
    return asked;
}

}  // namespace peaks
