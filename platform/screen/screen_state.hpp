#pragma once
// The one object that holds the graphics screen and the text output state.
// Internal to platform_screen: programs use screen.hpp and text_screen.hpp.
#include <array>
#include <cstdint>

#include "platform/screen.hpp"
#include "platform/text_screen.hpp"

namespace platform::detail {

struct TextState {
    // Window in absolute 1-based cells, both corners inclusive.
    int top = 1, left = 1, bottom = kTextRows, right = kTextColumns;
    // Position relative to the window's top left, 1-based.
    int row = 1, column = 1;
    // Set after a character in the window's last column: the move to the next
    // line waits for the next character, so a '\n' then moves only once and a
    // text ending in the bottom right cell does not scroll.
    bool wrap_pending = false;
    int colour = 15;
    int background = 0;
    bool cursor_on = false;
};

struct ScreenState {
    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
    std::array<PaletteEntry, kColourCount> palette{};
    int colour = 15;
    int point_x = 0, point_y = 0;
    bool graphics_active = false;
    TextState text;
};

ScreenState& screen_state();

inline bool on_screen(long long x, long long y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

inline void put_pixel(ScreenState& state, int x, int y, int colour) {
    if (on_screen(x, y)) {
        state.pixels[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(colour);
    }
}

// For the presentation's cursor overlay: the absolute 1-based cell where the
// next character goes.
struct TextCell {
    int row = 1, column = 1;
};
TextCell text_cursor_cell();

}  // namespace platform::detail
