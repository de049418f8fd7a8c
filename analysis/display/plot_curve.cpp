/*
 * Draws a spectrum over a plot as dots or as a staircase, on the screen and as PostScript through
 * the surface's on_page. draw_spectrum_curve checks the channel window, sets the colour for both
 * outputs and builds a CurveDrawer, which fixes the scale once for the whole curve. Path items
 * collect in a 65-column line that is written when full, so what is left must be flushed before
 * any other record follows it.
 */
#include "analysis/display/plot_curve.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/pspaths.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace files;

namespace display {

namespace {

// Bit 2 cyan, bit 1 magenta, bit 0 yellow; black, white and the greys print black.
constexpr std::array<int, 16> kColourToProcess = {0, 6, 5, 5, 3, 2, 3, 0, 0, 6, 5, 4, 3, 2, 1, 0};

// The sixth curve of a full overlay asks for colour 16, beyond the palette:
// it is drawn in light blue, which no other overlay curve uses.
constexpr int kBeyondPaletteColour = 9;

// Also keeps negative colours away from the palette and from the table lookup in
// map_colour_to_cmyk.
int drawable_colour(int colour) {
    return (colour >= 0 && colour < platform::kColourCount) ? colour : kBeyondPaletteColour;
}

// The screen rows and PostScript of one curve over a plot.
class CurveDrawer {
public:
    CurveDrawer(const WorkSpectrum& work, const DrawingSurface& surface, const PlotView& view)
        : work_(work), surface_(surface), lo_(view.low), hi_(view.high), mode_(view.scale), x0_(view.frame.x0),
          x1_(view.frame.x1), y0_(view.frame.y0), y1_(view.frame.y1) {
        const std::int32_t ymin = view.lower, ymax = view.upper;
        const auto width = static_cast<std::int16_t>(x1_ - x0_);
        const auto height = static_cast<std::int16_t>(y1_ - y0_);
        // A one-channel window is drawn as if it were two channels wide.
        const int span = std::max(hi_ - lo_, 1);
        // Taken in 64 bits because the difference of two 32-bit limits can overflow 32 bits.
        std::int64_t range = static_cast<std::int64_t>(ymax) - ymin;
        std::int32_t base = ymin;
        if (ymax > 1) {
            std::int32_t top = 0, decades = static_cast<std::int32_t>(range);
            count_log_decades(mode_, ymax, ymin, top, base, decades);
            if (is_log_scale(mode_)) range = decades;
        }
        // Equal limits would otherwise divide by zero in py_.
        if (range == 0) range = 1;
        base_ = base;
        // A frame 400 pixels wide showing channels 1 to 101 has span 100, so px_ is 4.0 and
        // half_step_ is 2.
        px_ = static_cast<float>(width) / static_cast<float>(span);
        py_ = static_cast<float>(height) / static_cast<float>(range);
        half_step_ = saturate_to_int32(px_) / 2;
        page_x1_ = postscript_page_x(x1_);
    }

    // The screen row of a channel's count, kept inside the frame.
    std::int32_t row(int channel) const {
        // On a log scale counts below 1 are raised to 1, since zero and negative counts have no
        // logarithm.
        float v = static_cast<float>(work_.counts[channel]);
        if (is_log_scale(mode_)) v = std::log10(std::max(v, 1.0f));
        // With base_ 0 and py_ 0.5, a count of 201 rises 201 * 0.5 + 0.5 = 101 rows above y1_. The
        // subtraction is done in 64 bits because a saturated rise could overflow it.
        const std::int64_t rise = saturate_to_int32((v - static_cast<float>(base_)) * py_ + 0.5f);
        std::int64_t yp = y1_ - rise;
        // The top frame row y0_ is kept free, while the bottom row y1_ may be used.
        if (yp <= y0_) yp = y0_ + 1;
        if (yp > y1_) yp = y1_;
        return static_cast<std::int32_t>(yp);
    }

    // Column of a channel counted from `origin`.
    std::int32_t column(int channel, std::int32_t origin) const {
        return saturate_to_int32(static_cast<float>(channel - lo_) * px_ + static_cast<float>(origin));
    }

    void draw_points(int dot) {
        surface_.on_page([&](PageCopy& page) {
            write_postscript_record(page, "/Courier findfont" + rec::I(dot, 3) + " scalefont setfont");
        });
        std::int32_t prev_x = 0, prev_y = 0;
        for (int ch = lo_; ch <= hi_; ++ch) {
            const std::int32_t x = column(ch, x0_);
            const std::int32_t yp = row(ch);
            // When channels are narrower than a pixel, neighbours often land on the same spot; the
            // repeat is dropped from both outputs.
            if (x == prev_x && yp == prev_y) continue;
            prev_x = x;
            prev_y = yp;
            surface_.on_page([&](PageCopy& page) {
                // The min keeps a dot near the right edge from running past the frame on the page.
                const std::int32_t qx = std::min(
                    saturate_to_int32(0.8f * static_cast<float>(x) - static_cast<float>(dot / 4) + 40.5f),
                    page_x1_ - dot / 3);
                append_postscript_path_item(page, line_, " ms", qx, postscript_page_y(yp));
            });
            // The first two channels and the last one get no screen dot.
            if (ch >= lo_ + 2 && ch <= hi_ - 1) {
                platform::move_to(x, yp);
                platform::line_to(x, yp);
            }
        }
        surface_.on_page([&](PageCopy& page) { flush_postscript_path_line(page, line_); });
    }

    // Each channel is a flat step centred on its column, joined to the next by a riser; the first
    // and last get about half a step. With x0_ 100 and px_ 4 the first step ends at 103, the next
    // at 107, then 111.
    void draw_staircase() {
        std::int32_t x = x0_ + 1;
        std::int32_t yp = row(lo_);
        platform::move_to(x, yp);
        std::int32_t qx = postscript_page_x(x);
        std::int32_t qy = postscript_page_y(yp);
        surface_.on_page([&](PageCopy& page) {
            write_postscript_record(page, postscript_path_item(qx, qy, " mt") +
                                    postscript_path_item(postscript_page_x(x + half_step_), qy, " lt"));
        });
        x = x + half_step_ + 1;
        platform::line_to(x, yp);
        std::int32_t prev_x = x, prev_y = yp;
        const std::int32_t step_origin = x;

        // Must run straight after an append: n grows only when a full line has just been written,
        // so no item is pending when the stroke goes out. The stroke ends the path, which then
        // resumes from the last point, held in qx and qy.
        auto restart_test = [&](PageCopy& page) {
            // Paths are stroked and begun again before they grow too long.
            if (line_.n > 200) {
                write_postscript_record(page, " stroke");
                write_postscript_record(page, postscript_path_item(qx, qy, " mt"));
                line_.n = 0;
            }
        };
        for (int ch = lo_ + 1; ch <= hi_ - 1; ++ch) {
            yp = row(ch);
            if (x > prev_x || yp != prev_y) {  // riser
                platform::line_to(x, yp);
                qx = postscript_page_x(x);
                qy = postscript_page_y(yp);
                surface_.on_page([&](PageCopy& page) {
                    append_postscript_path_item(page, line_, " lt", qx, qy);
                    restart_test(page);
                });
                prev_x = x;
                prev_y = yp;
            }
            x = column(ch, step_origin);  // step
            // A step without width is skipped; the next riser continues from the same column.
            if (x == prev_x && yp == prev_y) continue;
            if (x >= x1_) x = x1_ - 1;
            qx = postscript_page_x(x);
            surface_.on_page([&](PageCopy& page) {
                append_postscript_path_item(page, line_, " lt", qx, qy);
                restart_test(page);
            });
            platform::line_to(x, yp);
            prev_x = x;
            prev_y = yp;
        }
        yp = row(hi_);
        platform::line_to(x, yp);
        surface_.on_page([&](PageCopy& page) {
            // The last points are written directly, so pending items have to go out first to keep
            // the path in order.
            flush_postscript_path_line(page, line_);
            qx = postscript_page_x(x);
            qy = postscript_page_y(yp);
            write_postscript_record(page, postscript_path_item(qx, qy, " lt") + postscript_path_item(page_x1_, qy, " lt"));
            write_postscript_record(page, " stroke");
            write_postscript_record(page, " 1 1 1 0 setcmykcolor");
        });
        platform::line_to(x1_ - 1, yp);
    }

private:
    // Held by reference, so the drawer must not outlive the spectrum or the surface.
    const WorkSpectrum& work_;
    const DrawingSurface& surface_;
    std::int16_t lo_, hi_, mode_;
    std::int32_t x0_, x1_, y0_, y1_;
    std::int32_t base_ = 0;
    float px_ = 0.0f, py_ = 0.0f;
    std::int32_t half_step_ = 0;
    std::int32_t page_x1_ = 0;
    PathItemLine line_;
};

void write_curve_colour(PageCopy& page, int colour) {
    int c = 0, m = 0, y = 0;
    map_colour_to_cmyk(colour, c, m, y);
    // All zeros would print as white, so this case is written as full cyan, magenta and yellow.
    if (c == 0 && m == 0 && y == 0) {
        write_postscript_record(page, " 1 1 1 0 setcmykcolor");
    } else {
        write_postscript_record(page, rec::I(c, 2) + rec::I(m, 2) + rec::I(y, 2) + " 0  setcmykcolor");
    }
}

}  // namespace

// Unpacks one bit per ink: colour 9 has the entry 6, binary 110, which gives c 1, m 1, y 0.
void map_colour_to_cmyk(int colour, int& c, int& m, int& y) {
    const int v = kColourToProcess.at(static_cast<std::size_t>(drawable_colour(colour)));
    c = (v >> 2) & 1;
    m = (v >> 1) & 1;
    y = v & 1;
}

// Items take 13 columns each, so pos runs 1, 14, 27, 40, 53, 66 and the fifth item writes the
// line. A longer item is cut to 13 characters.
void append_postscript_path_item(PageCopy& page, PathItemLine& line, const char* op, std::int32_t x,
                                 std::int32_t y) {
    line.text.replace(static_cast<std::size_t>(line.pos - 1), 13, postscript_path_item(x, y, op).substr(0, 13));
    line.pos = static_cast<std::int16_t>(line.pos + 13);
    if (line.pos > 65) {
        write_postscript_record(page, line.text);
        line.text.assign(65, ' ');
        line.pos = 1;
        ++line.n;
    }
}

// An empty line writes nothing, and n is left alone because it counts full lines only.
void flush_postscript_path_line(PageCopy& page, PathItemLine& line) {
    if (line.pos <= 1) return;
    write_postscript_record(page, line.text);
    line.text.assign(65, ' ');
    line.pos = 1;
}

// A window outside 1..kChannelCount or with its ends reversed draws nothing, because row() indexes
// the counts by channel unchecked. The page colour is written before the path it applies to.
void draw_spectrum_curve(const Records& records, const DrawingSurface& surface, const PlotView& view,
                         std::int16_t colour) {
    // Only a window of the spectrum's channels can be drawn.
    if (view.low < 1 || view.high < view.low || view.high > kChannelCount) return;
    platform::set_colour(drawable_colour(colour));
    CurveDrawer drawer(records.spectra.work, surface, view);
    surface.on_page([&](PageCopy& page) { write_curve_colour(page, colour); });
    if (records.display.plot_mode == 2) {
        drawer.draw_points(records.display.dot_size);
    } else {
        drawer.draw_staircase();
    }
}

}  // namespace display
