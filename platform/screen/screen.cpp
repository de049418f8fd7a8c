// The indexed framebuffer and its drawing primitives.
//
// Pixel rules (the tests pin them down, snapshots depend on them):
//  - Lines: every pixel along the major axis (x when |dx| >= |dy|) is drawn,
//    both end points included; the minor coordinate is the one nearest the
//    ideal line, a tie going away from the end point with the smaller major
//    coordinate. The rule does not depend on the drawing direction, so a line
//    redrawn backwards in black erases exactly what it drew.
//  - Rectangles: both corners inclusive, in either order.
//  - Ellipses: midpoint rule on |rx|, |ry| (each at most 32767); the four
//    extremes (cx +- rx, cy) and (cx, cy +- ry) are always drawn. The filled
//    ellipse is the outline plus every pixel between its left and right halves.
//  - Flood fill: 4-connected, fills every reachable pixel not of the boundary
//    colour.
//  - Palette levels are 6-bit; higher bits of a level are dropped, as the
//    DAC does.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/screen.hpp"
#include "platform/screen/screen_state.hpp"

namespace platform {
namespace detail {

ScreenState& screen_state() {
    static ScreenState state = [] {
        ScreenState initial;
        for (int i = 0; i < kColourCount; ++i) initial.palette[i] = standard_palette_entry(i);
        return initial;
    }();
    return state;
}

}  // namespace detail

namespace {

using detail::put_pixel;
using detail::screen_state;

constexpr int kMaxRadius = 32767;

std::size_t pixel_index(int x, int y) {
    return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

void horizontal_span(int x1, int x2, int y, int colour) {
    if (y < 0 || y >= kScreenHeight) return;
    const int from = std::max(std::min(x1, x2), 0);
    const int to = std::min(std::max(x1, x2), kScreenWidth - 1);
    auto& pixels = screen_state().pixels;
    for (int x = from; x <= to; ++x) pixels[pixel_index(x, y)] = static_cast<std::uint8_t>(colour);
}

void vertical_span(int x, int y1, int y2, int colour) {
    if (x < 0 || x >= kScreenWidth) return;
    const int from = std::max(std::min(y1, y2), 0);
    const int to = std::min(std::max(y1, y2), kScreenHeight - 1);
    auto& pixels = screen_state().pixels;
    for (int y = from; y <= to; ++y) pixels[pixel_index(x, y)] = static_cast<std::uint8_t>(colour);
}

// Closed form of the line rule, so that only the on-screen stretch of the
// major axis is walked however far away the end points lie.
void draw_line(long long x1, long long y1, long long x2, long long y2, int colour) {
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    long long major1 = x_major ? x1 : y1, minor1 = x_major ? y1 : x1;
    long long major2 = x_major ? x2 : y2, minor2 = x_major ? y2 : x2;
    if (major2 < major1) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const long long run = major2 - major1;
    const long long rise = std::llabs(minor2 - minor1);
    const long long step = minor2 >= minor1 ? 1 : -1;
    const long long limit = x_major ? kScreenWidth - 1 : kScreenHeight - 1;
    const long long first = std::max(major1, 0LL);
    const long long last = std::min(major2, limit);
    auto& state = screen_state();
    for (long long major = first; major <= last; ++major) {
        const long long i = major - major1;
        // i and rise reach 2^32 for end points at the ends of the int range:
        // their product needs more than 64 bits.
        const auto wide_offset = run == 0 ? 0 : (2 * static_cast<__int128>(i) * rise + run) / (2 * run);
        const auto offset = static_cast<long long>(wide_offset);
        const long long minor = minor1 + step * offset;
        const long long x = x_major ? major : minor;
        const long long y = x_major ? minor : major;
        if (detail::on_screen(x, y)) put_pixel(state, static_cast<int>(x), static_cast<int>(y), colour);
    }
}

// Midpoint ellipse: calls plot(dx, dy) for the pixels of the first quadrant;
// the other three are their mirror images.
template <typename Plot>
void walk_ellipse(long long rx, long long ry, Plot plot) {
    const long long rx2 = rx * rx, ry2 = ry * ry;
    long long x = 0, y = ry;
    long long px = 0, py = 2 * rx2 * y;
    // Decision values are kept four times larger so that they stay integers.
    long long p = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (px < py) {
        plot(x, y);
        ++x;
        px += 2 * ry2;
        if (p < 0) {
            p += 4 * (ry2 + px);
        } else {
            --y;
            py -= 2 * rx2;
            p += 4 * (ry2 + px - py);
        }
    }
    p = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        plot(x, y);
        --y;
        py -= 2 * rx2;
        if (p > 0) {
            p += 4 * (rx2 - py);
        } else {
            ++x;
            px += 2 * ry2;
            p += 4 * (rx2 - py + px);
        }
    }
    // A flat ellipse can leave its last row short of the horizontal extremes.
    for (long long tail = x; tail <= rx; ++tail) plot(tail, 0);
}

}  // namespace

PaletteEntry standard_palette_entry(int index) {
    static constexpr PaletteEntry kStandard[kColourCount] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    if (index < 0 || index >= kColourCount) return {};
    return kStandard[index];
}

void set_video_mode() {
    auto& state = screen_state();
    state.pixels.fill(0);
    for (int i = 0; i < kColourCount; ++i) state.palette[i] = standard_palette_entry(i);
    state.colour = 15;
    state.point_x = 0;
    state.point_y = 0;
    state.text = detail::TextState{};
    state.graphics_active = true;
}

void restore_text_mode() {
    auto& state = screen_state();
    state.pixels.fill(0);
    state.text = detail::TextState{};
    state.graphics_active = false;
}

bool graphics_mode_active() { return screen_state().graphics_active; }

void clear_screen() {
    auto& state = screen_state();
    state.pixels.fill(0);
    state.text.row = 1;
    state.text.column = 1;
    state.text.wrap_pending = false;
}

int set_colour(int colour) {
    auto& state = screen_state();
    if (colour < 0 || colour >= kColourCount) return -1;
    const int previous = state.colour;
    state.colour = colour;
    return previous;
}

int get_colour() { return screen_state().colour; }

void move_to(int x, int y) {
    auto& state = screen_state();
    state.point_x = x;
    state.point_y = y;
}

void line_to(int x, int y) {
    auto& state = screen_state();
    draw_line(state.point_x, state.point_y, x, y, state.colour);
    move_to(x, y);
}

void line(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2, screen_state().colour); }

int current_x() { return screen_state().point_x; }
int current_y() { return screen_state().point_y; }

void rectangle(Fill fill, int x1, int y1, int x2, int y2) {
    const int colour = screen_state().colour;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (fill == Fill::solid) {
        for (int y = std::max(top, 0); y <= std::min(bottom, kScreenHeight - 1); ++y) {
            horizontal_span(left, right, y, colour);
        }
        return;
    }
    horizontal_span(left, right, top, colour);
    horizontal_span(left, right, bottom, colour);
    vertical_span(left, top, bottom, colour);
    vertical_span(right, top, bottom, colour);
}

void ellipse(Fill fill, int cx, int cy, int rx, int ry) {
    auto& state = screen_state();
    const int colour = state.colour;
    const long long a = std::min(std::llabs(rx), static_cast<long long>(kMaxRadius));
    const long long b = std::min(std::llabs(ry), static_cast<long long>(kMaxRadius));
    if (fill == Fill::outline) {
        walk_ellipse(a, b, [&](long long dx, long long dy) {
            for (long long sx : {-dx, dx}) {
                for (long long sy : {-dy, dy}) {
                    const long long x = cx + sx, y = cy + sy;
                    if (detail::on_screen(x, y)) put_pixel(state, static_cast<int>(x), static_cast<int>(y), colour);
                }
            }
        });
        return;
    }
    std::vector<long long> half_width(static_cast<std::size_t>(b) + 1, 0);
    walk_ellipse(a, b, [&](long long dx, long long dy) {
        auto& widest = half_width[static_cast<std::size_t>(dy)];
        widest = std::max(widest, dx);
    });
    for (long long dy = 0; dy <= b; ++dy) {
        const long long w = half_width[static_cast<std::size_t>(dy)];
        const long long left = std::max(cx - w, -1LL), right = std::min(cx + w, static_cast<long long>(kScreenWidth));
        for (long long y : {cy - dy, cy + dy}) {
            if (y < 0 || y >= kScreenHeight) continue;
            horizontal_span(static_cast<int>(left), static_cast<int>(right), static_cast<int>(y), colour);
        }
    }
}

void set_pixel(int x, int y) {
    auto& state = screen_state();
    put_pixel(state, x, y, state.colour);
}

int get_pixel(int x, int y) {
    if (!detail::on_screen(x, y)) return -1;
    return screen_state().pixels[pixel_index(x, y)];
}

void flood_fill(int x, int y, int boundary_colour) {
    auto& state = screen_state();
    if (!detail::on_screen(x, y) || state.pixels[pixel_index(x, y)] == boundary_colour) return;
    // The visited map, not the fill colour, stops the walk: the region may
    // already be of the fill colour.
    std::vector<bool> visited(state.pixels.size(), false);
    std::vector<std::size_t> pending{pixel_index(x, y)};
    visited[pending.back()] = true;
    const auto colour = static_cast<std::uint8_t>(state.colour);
    while (!pending.empty()) {
        const std::size_t index = pending.back();
        pending.pop_back();
        state.pixels[index] = colour;
        const int px = static_cast<int>(index % kScreenWidth);
        const int py = static_cast<int>(index / kScreenWidth);
        const int neighbours[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (!detail::on_screen(nx, ny)) continue;
            const std::size_t next = pixel_index(nx, ny);
            if (visited[next] || state.pixels[next] == boundary_colour) continue;
            visited[next] = true;
            pending.push_back(next);
        }
    }
}

std::size_t image_size(int width, int height) {
    if (width < 0 || height < 0) return 0;
    return 4 + static_cast<std::size_t>(height) * ((static_cast<std::size_t>(width) + 1) / 2);
}

std::vector<std::uint8_t> get_image(int x1, int y1, int x2, int y2) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
    const bool empty = right < left || bottom < top;  // wholly off the screen
    const int width = empty ? 0 : right - left + 1;
    const int height = empty ? 0 : bottom - top + 1;
    std::vector<std::uint8_t> image(image_size(width, height), 0);
    image[0] = static_cast<std::uint8_t>(width & 0xFF);
    image[1] = static_cast<std::uint8_t>(width >> 8);
    image[2] = static_cast<std::uint8_t>(height & 0xFF);
    image[3] = static_cast<std::uint8_t>(height >> 8);
    const std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
    const auto& pixels = screen_state().pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::uint8_t value = pixels[pixel_index(left + column, top + row)] & 0x0F;
            auto& byte = image[4 + static_cast<std::size_t>(row) * row_bytes + static_cast<std::size_t>(column) / 2];
            byte |= (column % 2 == 0) ? static_cast<std::uint8_t>(value << 4) : value;
        }
    }
    return image;
}

bool put_image(int x, int y, std::span<const std::uint8_t> image) {
    if (image.size() < 4) return false;
    const int width = image[0] | (image[1] << 8);
    const int height = image[2] | (image[3] << 8);
    if (image.size() < image_size(width, height)) return false;
    const std::size_t row_bytes = (static_cast<std::size_t>(width) + 1) / 2;
    auto& state = screen_state();
    for (int row = 0; row < height; ++row) {
        const long long py = static_cast<long long>(y) + row;
        if (py < 0 || py >= kScreenHeight) continue;
        for (int column = 0; column < width; ++column) {
            const long long px = static_cast<long long>(x) + column;
            if (px < 0 || px >= kScreenWidth) continue;
            const std::uint8_t byte =
                image[4 + static_cast<std::size_t>(row) * row_bytes + static_cast<std::size_t>(column) / 2];
            const int value = (column % 2 == 0) ? byte >> 4 : byte & 0x0F;
            put_pixel(state, static_cast<int>(px), static_cast<int>(py), value);
        }
    }
    return true;
}

void set_palette_entry(int index, PaletteEntry entry) {
    if (index < 0 || index >= kColourCount) return;
    entry.red &= 63;
    entry.green &= 63;
    entry.blue &= 63;
    screen_state().palette[index] = entry;
}

PaletteEntry palette_entry(int index) {
    if (index < 0 || index >= kColourCount) return {};
    return screen_state().palette[index];
}

std::span<const std::uint8_t> framebuffer() { return screen_state().pixels; }

}  // namespace platform
