/*
 * Turns background values into a pixel staircase held inside the frame, drawn on the screen and
 * written to the PostScript page in step. The drawing function fixes the scales, then feeds a pen
 * that must be used in order: one move, one half-step, the run points, exactly two closing points,
 * finish. The pen remembers its last point to drop repeats in the run, and holds back the page
 * records of the closing points until the buffered path line is out.
 */
#include "analysis/display/background_curve.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/display_records.hpp"
#include "devlib/screen/pspaths.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace files;

namespace display {

namespace {

constexpr int kYellow = 14;
constexpr int kLinesPerPath = 200;  // path lines of one stroke before it is begun again

struct Point {
    std::int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The pixel staircase and its PostScript mirror.
class BackgroundPen {
public:
    explicit BackgroundPen(const DrawingSurface& surface) : surface_(surface) {}

    void move_to(Point p) {
        platform::move_to(p.x, p.y);
        last_ = p;
        surface_.on_page([&](PageCopy& page) {
            write_postscript_record(page, "0.5 setlinewidth");
            write_postscript_record(page, record(p, " mt"));
        });
    }
    // The first half-step, a record of its own.
    void first_step_to(Point p) {
        line_to(p);
        surface_.on_page([&](PageCopy& page) { write_postscript_record(page, record(p, " lt")); });
    }
    // A point of the run across the window: nothing when the pen is there already.
    void path_to(Point p) {
        // Neighbouring channels on the same row, or several channels within one pixel column, give
        // equal points that would add zero-length segments.
        if (p == last_) return;
        line_to(p);
        surface_.on_page([&](PageCopy& page) {
            append_postscript_path_item(page, path_, " lt", page_x(p), page_y(p));
            // In PostScript a stroke clears the current point, so the page path needs a new move
            // to p; the screen pen simply goes on.
            if (path_.n > kLinesPerPath) {
                write_postscript_record(page, " stroke");
                write_postscript_record(page, record(p, " mt"));
                path_.n = 0;
            }
        });
    }
    // The closing segments, always drawn; mirrored after the path line.
    void closing_to(Point p) {
        line_to(p);
        // Only the page record waits: run items may still sit in path_, and a record written now
        // would land ahead of them. The array holds two points, which either ending of the curve
        // fills exactly; a third would write past it.
        closing_[closing_count_++] = p;
    }
    void finish() {
        surface_.on_page([&](PageCopy& page) {
            flush_postscript_path_line(page, path_);
            for (int i = 0; i < closing_count_; ++i) write_postscript_record(page, record(closing_[i], " lt"));
            write_postscript_record(page, " stroke");
            write_postscript_record(page, "1 setlinewidth");
        });
    }

private:
    static std::int32_t page_x(Point p) { return postscript_page_x(p.x); }
    static std::int32_t page_y(Point p) { return postscript_page_y(p.y); }
    static std::string record(Point p, std::string_view op) { return postscript_path_item(page_x(p), page_y(p), op); }
    void line_to(Point p) {
        platform::line_to(p.x, p.y);
        last_ = p;
    }

    const DrawingSurface& surface_;
    Point last_;
    PathItemLine path_;  // blank at the start of every curve
    std::array<Point, 2> closing_{};
    int closing_count_ = 0;
};

}  // namespace

std::int32_t draw_background_curve(const DrawingSurface& surface, state::DisplayRecords& display, const PlotView& plot,
                                   std::int32_t blo, std::span<const float> values) {
    platform::set_colour(kYellow);
    const std::int16_t low = plot.low, high = plot.high, mode = plot.scale;
    const std::int32_t x0 = plot.frame.x0, x1 = plot.frame.x1, y0 = plot.frame.y0, y1 = plot.frame.y1;
    const std::int32_t lower = plot.lower;
    std::int32_t upper = plot.upper;
    const std::int32_t bhi = blo + static_cast<std::int32_t>(values.size()) - 1;
    // A one-channel window spans the frame as if it were two channels wide.
    const float xs = static_cast<float>(x1 - x0) / static_cast<float>(std::max(high - low, 1));
    std::int64_t span = static_cast<std::int64_t>(upper) - lower;
    std::int32_t base = lower;
    if (span == 0) span = 1;
    if (upper > 1 && is_log_scale(mode)) {
        std::int32_t top = 0, decades = 0;
        count_log_decades(mode, upper, lower, top, base, decades);
        span = decades == 0 ? 1 : decades;
    }
    // This comes after span is fixed, so it changes the limit handed back and not this curve's
    // scale: limits 5 and 5 draw with a span of 1 and return 7.
    if (upper <= lower) upper = lower + 2;
    if (values.empty()) {
        display.background_drawn = true;
        return upper;
    }
    const float ys = static_cast<float>(y1 - y0) / static_cast<float>(span);

    // The channel must lie in blo..bhi. Rows grow downward, so the rise is taken from y1: with
    // linear limits 0 and 1000 and rows 100 to 600, ys is 0.5 and 300 counts rise 150 pixels to
    // row 450. On a log scale values under 1 count as 1, which keeps log10 finite.
    auto row = [&](std::int32_t channel) {
        float v = values[static_cast<std::size_t>(channel - blo)];
        if (is_log_scale(mode)) v = std::log10(std::max(v, 1.0f));
        const std::int64_t rise = saturate_to_int32((v - static_cast<float>(base)) * ys + 0.5f);
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(y1 - rise, y0, y1));
    };

    BackgroundPen pen(surface);
    // With blo equal to low, x0 = 100 and xs = 10, the start 95 is held at 100 and the half-step
    // ends at 105, which becomes xref; the next channel then runs from 105 to 115.
    std::int32_t x = std::max(saturate_to_int32(static_cast<float>(blo - low) * xs + static_cast<float>(x0) - xs / 2), x0);
    pen.move_to({x, row(blo)});
    x += static_cast<std::int32_t>(xs) / 2;
    pen.first_step_to({x, row(blo)});
    const float xref = static_cast<float>(x);
    bool cut_at_frame = false;
    for (std::int32_t ch = blo + 1; ch <= bhi - 1; ++ch) {
        const std::int32_t y = row(ch);
        pen.path_to({x, y});
        // Computed from xref each time, not added up, so rounding errors do not build up across a
        // wide window.
        x = saturate_to_int32(static_cast<float>(ch - blo) * xs + xref);
        if (x > x1) {
            // The step would pass the frame, so it ends at x1 and later channels are dropped. The
            // second point only completes the pair.
            pen.closing_to({x1, y});
            pen.closing_to({x1, y});
            cut_at_frame = true;
            break;
        }
        pen.path_to({x, y});
    }
    if (!cut_at_frame) {
        const std::int32_t y = row(bhi);
        pen.closing_to({x, y});
        x = std::min(saturate_to_int32(static_cast<float>(bhi - blo) * xs + xref), x1);
        pen.closing_to({x, y});
    }
    pen.finish();
    display.background_drawn = true;
    return upper;
}

}  // namespace display
