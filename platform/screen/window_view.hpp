#pragma once
// The window's picture: the framebuffer through the live palette, scaled by a
// whole factor, with the two overlays that never enter the framebuffer (the
// mouse pointer and the blinking text cursor). Free of SDL, so it is tested
// without a display.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.hpp"

namespace platform::detail {

// The largest whole factor at which 640 x 480 fits the area, at least 1.
int window_scale_for(int usable_width, int usable_height);

// A window pixel (of a window scaled by `scale`) as a screen pixel, kept on the screen.
struct LogicalPoint {
    int x = 0, y = 0;
};
LogicalPoint logical_from_window(int window_x, int window_y, int scale);

struct Overlays {
    bool pointer = false;
    int pointer_x = 0, pointer_y = 0;
    bool text_cursor = false;  // shown now (the blink is in its on phase)
    int cursor_row = 1, cursor_column = 1;  // absolute cell, 1-based
    int cursor_colour = 15;                 // palette index
    bool operator==(const Overlays&) const = default;
};

// 0xAARRGGBB with the 6-bit levels widened to 8 bits.
std::uint32_t argb_of(PaletteEntry entry);

// The pointer arrow, hot spot at its top left: 'X' outline, 'o' fill.
inline constexpr int kPointerWidth = 10;
inline constexpr int kPointerHeight = 16;
extern const std::array<const char*, kPointerHeight> kPointerArrow;

// Fills `pixels` (640 x 480, 0xAARRGGBB) with the framebuffer and the overlays.
void compose_frame(std::span<const std::uint8_t> framebuffer,
                   const std::array<PaletteEntry, kColourCount>& palette, const Overlays& overlays,
                   std::vector<std::uint32_t>& pixels);

}  // namespace platform::detail
