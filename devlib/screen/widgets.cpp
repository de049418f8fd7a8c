/*
 * Draws panels, buttons, markers and the arrow as pen strokes and fills on the platform's screen.
 * Shapes other than plain rectangles and ellipses are corner lists handed to polyline, which
 * leaves the pen on its last point so that a following line_to carries the outline on, sometimes
 * in a second colour. Flood fills stop at the colour of the outline drawn just before, so that
 * outline has to be complete first. Current colour and pen position are shared platform state, and
 * a call may change both.
 */
#include "devlib/screen/widgets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/screen.hpp"

namespace {

constexpr int kWhite = 15;
constexpr int kBlack = 0;
constexpr int kChamfer = 2;

using platform::Fill;

// Needs at least one point, since the first is read unconditionally. The path is left open.
void polyline(std::initializer_list<std::pair<int, int>> points) {
    auto it = points.begin();
    platform::move_to(it->first, it->second);
    for (++it; it != points.end(); ++it) platform::line_to(it->first, it->second);
}

// Toward zero, held inside the integer range.
int truncated(double value) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

// The corners do not repeat the first, as the closing line is drawn here. (x, y) must lie inside
// the shape, and colour must already be current, because the fill stops at it.
void outline_and_fill(std::initializer_list<std::pair<int, int>> corners, bool filled, int x, int y, int colour) {
    polyline(corners);
    platform::line_to(corners.begin()->first, corners.begin()->second);
    if (filled) platform::flood_fill(x, y, colour);
}

}  // namespace

void draw_raised_panel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
    const int d = kChamfer;
    platform::set_colour(colour);
    platform::rectangle(Fill::solid, x1 + d, y1, x2 - d, y2);
    platform::rectangle(Fill::solid, x1, y1 + d, x2, y2 - d);
    platform::set_colour(kWhite);
    polyline({{x2, y1 + d}, {x2 - d, y1}, {x1 + d, y1}, {x1, y1 + d}, {x1, y2 - d}, {x1 + d, y2}});
    platform::set_colour(kBlack);
    // Goes on from (x1 + d, y2), where the white run ended; moving the pen in between would break
    // the outline.
    platform::line_to(x2 - d, y2);
    platform::line_to(x2, y2 - d);
    platform::line_to(x2, y1 + d);
}

void draw_framed_box(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour) {
    platform::set_colour(colour);
    platform::rectangle(Fill::solid, x1, y1, x2, y2);
    platform::set_colour(kWhite);
    platform::rectangle(Fill::outline, x1, y1, x2, y2);
    platform::set_colour(kBlack);
    // Stopping at y2 - 1 keeps the bottom left pixel white, as part of the bottom edge.
    polyline({{x2, y1}, {x1, y1}, {x1, y2 - 1}});
}

void draw_button_outline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth) {
    const int d = kChamfer;
    int m = std::abs(static_cast<int>(depth));
    if (depth > 0) {
        platform::set_colour(kBlack);
        platform::rectangle(Fill::solid, x1, y1, x2, y2);
    }
    int colour = kWhite;
    if (depth == 0) {
        colour = kBlack;
        // With 3 the loop below runs for i = 1 and 2, retracing in black what depths 1 to 3 drew.
        m = 3;
    }
    platform::set_colour(colour);
    polyline({{x2, y1 + d}, {x2 - d, y1}, {x1 + d, y1}, {x1, y1 + d}, {x1, y2 - d}, {x1 + d, y2},
              {x2 - d, y2}, {x2, y2 - d}, {x2, y1 + d}});
    for (int i = 1; i < m; ++i)
        polyline({{x2 - i, y1 - i + d}, {x2 - i - d, y1 - i}, {x1 - i + d, y1 - i}, {x1 - i, y1 - i + d},
                  {x1 - i, y2 - i - d}});
}

void draw_marker(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t type, std::int16_t colour) {
    const int previous = platform::set_colour(colour);
    // A negative result means the colour was refused; otherwise it is the colour the erase marker
    // puts back.
    if (previous < 0) return;
    const bool filled = type % 2 == 1;
    switch (type) {
        case marker_erase:
            platform::set_colour(kBlack);
            platform::rectangle(Fill::solid, x - r, y - r, x + r, y + r);
            platform::set_colour(previous);
            break;
        case marker_square_filled:
        case marker_square:
            platform::rectangle(filled ? Fill::solid : Fill::outline, x - r, y - r, x + r, y + r);
            break;
        case marker_triangle_up_filled:
        case marker_triangle_up:
            outline_and_fill({{x, y - r}, {x - r, y + r}, {x + r, y + r}}, filled, x, y, colour);
            break;
        case marker_triangle_down_filled:
        case marker_triangle_down:
            outline_and_fill({{x, y + r}, {x - r, y - r}, {x + r, y - r}}, filled, x, y, colour);
            break;
        case marker_diamond_filled:
        case marker_diamond:
            outline_and_fill({{x, y - r}, {x - r, y}, {x, y + r}, {x + r, y}}, filled, x, y, colour);
            break;
        case marker_circle_filled:
        case marker_circle:
            platform::ellipse(filled ? Fill::solid : Fill::outline, x, y, r, r);
            break;
        default:
            break;
    }
}

void draw_arrow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t width,
                std::int32_t colours, std::int32_t closed) {
    int line_colour = colours / 100;
    const int fill_colour = colours % 100;
    if (line_colour == 0) line_colour = fill_colour;
    if (line_colour == 0 && fill_colour == 0) return;
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return;  // no direction to draw along

    // A refused line colour would leave no boundary for the fill, which would
    // then flood the whole screen: draw nothing instead.
    if (platform::set_colour(line_colour) < 0) return;

    if (width < 2) width = 2;
    const int w = truncated(width * 0.5 + 0.5);
    platform::set_palette_entry(12, {0x30, 0, 0});

    // (ox, oy) is perpendicular to the arrow and w long. From (0, 0) to (100, 0) with width 4, w
    // is 2 and the offset (0, 2): the shaft's edges run at y = -2 and 2 as far as x = 75, where
    // the head widens to -4 and 4.
    const double ox = w * -dy / length;
    const double oy = w * dx / length;
    const int p1x = truncated(x1 - ox), p1y = truncated(y1 - oy);
    const int p2x = truncated(p1x + 0.75 * dx), p2y = truncated(p1y + 0.75 * dy);
    const int p3x = truncated(p2x - ox), p3y = truncated(p2y - oy);
    const int p7x = truncated(x1 + ox), p7y = truncated(y1 + oy);
    const int p6x = truncated(p7x + 0.75 * dx), p6y = truncated(p7y + 0.75 * dy);
    const int p5x = truncated(p6x + ox), p5y = truncated(p6y + oy);

    polyline({{p1x, p1y}, {p2x, p2y}, {p3x, p3y}, {x2, y2}, {p5x, p5y}, {p6x, p6y}, {p7x, p7y}});
    if (closed == 1) platform::line_to(p1x, p1y);

    const double spread = std::max(std::fabs(dx), std::fabs(dy));
    // Thin slanted arrows stay unfilled: with w = 1, one at 45 degrees gives 2 * 0.707 = 1.41, cut
    // to 1, while a level one gives 2 and is filled. The long long product cannot overflow.
    if (static_cast<long long>(closed) * fill_colour > 0 && truncated((w + 1) * spread / length) > 1) {
        if (platform::set_colour(fill_colour) >= 0)
            platform::flood_fill(truncated(p2x + ox), truncated(p2y + oy), line_colour);
    }
}
