#pragma once
// Where the start menu's four boxes lie on the bar above the slot panel: the
// menu reads its choice from them and the slot panel ends on a click in one.
#include <cstdint>

// The start-menu box under (x, y) counted from 1 at the left, 0 for none.
inline int start_menu_box_at(std::int32_t x, std::int32_t y) {
    const std::int32_t r = (x - 100) % 128;
    if (y >= 7 && y <= 26 && x > 100 && r >= 1 && r <= 49) return (x - 100) / 128 + 1;
    return 0;
}
