/*
 * Turns palette indexes into an ARGB picture of screen size and lays the text cursor and then the
 * mouse pointer over it, leaving the framebuffer untouched. The same whole scale factor serves
 * both ways: it sizes the window, and it divides window coordinates back into screen pixels.
 * Nothing is kept between calls; the caller owns the pixel buffer and passes it in again for each
 * frame.
 */
#include "platform/screen/window_view.hpp"

#include <algorithm>

#include "platform/text_screen.hpp"

namespace platform::detail {

// draw_pointer reads kPointerWidth characters from each row, so every string must have that
// length. A '.' leaves the picture visible.
const std::array<const char*, kPointerHeight> kPointerArrow = {
    "X.........",
    "XX........",
    "XoX.......",
    "XooX......",
    "XoooX.....",
    "XooooX....",
    "XoooooX...",
    "XooooooX..",
    "XoooooooX.",
    "XooooXXXXX",
    "XooXooX...",
    "XoX.XooX..",
    "XX..XooX..",
    "X....XooX.",
    ".....XooX.",
    "......XX..",
};

int window_scale_for(int usable_width, int usable_height) {
    // Whole division rounds down and the tighter side decides: 1920 x 1040 gives min(3, 2) = 2. An
    // area smaller than the screen gives 0, which is raised to 1.
    return std::max(1, std::min(usable_width / kScreenWidth, usable_height / kScreenHeight));
}

LogicalPoint logical_from_window(int window_x, int window_y, int scale) {
    scale = std::max(1, scale);
    // Floor division, so a point just left of the window does not land on column 0's right half.
    auto to_logical = [scale](int value, int limit) {
        // At scale 2, 5 becomes 2 and -1 becomes -1, where plain division would give 0. The clamp
        // then moves points outside to the nearest edge.
        const int floored = value >= 0 ? value / scale : -((-value + scale - 1) / scale);
        return std::clamp(floored, 0, limit - 1);
    };
    return {to_logical(window_x, kScreenWidth), to_logical(window_y, kScreenHeight)};
}

std::uint32_t argb_of(PaletteEntry entry) {
    // 63 becomes 255 and 32 becomes 129. Capping the level keeps the result within 8 bits, so it
    // cannot spill into the neighbouring channel.
    auto widen = [](std::uint8_t level) -> std::uint32_t { return (std::min<std::uint32_t>(level, 63) * 255) / 63; };
    return 0xFF000000u | (widen(entry.red) << 16) | (widen(entry.green) << 8) | widen(entry.blue);
}

namespace {

void put(std::vector<std::uint32_t>& pixels, int x, int y, std::uint32_t colour) {
    // Clips at the edges; without the check on x, a pointer near the right edge would continue at
    // the start of the next row.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
        pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = colour;
    }
}

void draw_text_cursor(const Overlays& overlays, std::uint32_t colour, std::vector<std::uint32_t>& pixels) {
    // An underline on the cell's two lowest pixel rows, as the PC's text cursor.
    const int left = (overlays.cursor_column - 1) * kCellWidth;
    // Cell row 2 starts at pixel row 16, so its underline covers rows 30 and 31.
    const int top = (overlays.cursor_row - 1) * kCellHeight;
    for (int y = top + kCellHeight - 2; y < top + kCellHeight; ++y) {
        for (int x = left; x < left + kCellWidth; ++x) put(pixels, x, y, colour);
    }
}

void draw_pointer(const Overlays& overlays, std::vector<std::uint32_t>& pixels) {
    for (int row = 0; row < kPointerHeight; ++row) {
        for (int column = 0; column < kPointerWidth; ++column) {
            const char cell = kPointerArrow[row][column];
            if (cell == '.') continue;
            put(pixels, overlays.pointer_x + column, overlays.pointer_y + row,
                cell == 'X' ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
}

}  // namespace

void compose_frame(std::span<const std::uint8_t> framebuffer,
                   const std::array<PaletteEntry, kColourCount>& palette, const Overlays& overlays,
                   std::vector<std::uint32_t>& pixels) {
    std::array<std::uint32_t, kColourCount> colours{};
    for (int i = 0; i < kColourCount; ++i) colours[i] = argb_of(palette[i]);
    pixels.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    const std::size_t count = std::min(pixels.size(), framebuffer.size());
    // Only the low four bits select a colour, which keeps the index within the 16 entries.
    for (std::size_t i = 0; i < count; ++i) pixels[i] = colours[framebuffer[i] & 0x0F];
    // The cursor comes first, so the pointer covers it where they meet.
    if (overlays.text_cursor) draw_text_cursor(overlays, colours[overlays.cursor_colour & 0x0F], pixels);
    if (overlays.pointer) draw_pointer(overlays, pixels);
}

}  // namespace platform::detail
