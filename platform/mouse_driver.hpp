#pragma once
// A mouse driver with the semantics of the classic PC driver:
//  - a visibility counter, -1 after reset; show raises it but never above 0,
//    hide lowers it without limit; the pointer is visible only at 0;
//  - the position is clamped to the limits of the range calls;
//  - button bits: bit 0 left, bit 1 right;
//  - press information counts presses of one button since the last query.
// The backends (window or script) feed it with moves and button changes.
#include <array>
#include <cstdint>

namespace platform::mouse {

struct CursorShape {
    std::int16_t hot_x = 0, hot_y = 0;
    std::array<std::uint16_t, 16> screen_mask{};
    std::array<std::uint16_t, 16> cursor_mask{};
};

// Driver calls (function numbers of the classic driver in brackets).
bool reset();                                          // [0] true when a mouse is present
void show();                                           // [1]
void hide();                                           // [2]
int state(int& x, int& y);                             // [3] returns buttons
void set_position(int x, int y);                       // [4]
int press_info(int button, int& count, int& x, int& y);  // [5] returns buttons
void set_horizontal_range(int min_x, int max_x);       // [7]
void set_vertical_range(int min_y, int max_y);         // [8]
void set_graphics_cursor(const CursorShape& shape);    // [9] stored, not drawn
void set_text_cursor(int type, int first, int second); // [10] stored
void motion(int& horizontal, int& vertical);           // [11] mickeys since last call
void set_ratio(int horizontal, int vertical);          // [15] stored

// Queries for presentation and tests.
int visibility_counter();
bool pointer_visible();
int ratio_horizontal();
int ratio_vertical();

// Configuration: whether reset finds a mouse (default true; KORLAN_NO_MOUSE=1 sets false).
void set_present(bool present);
bool present();

// Backend side: the hardware moved or a button changed.
void feed_position(int x, int y);  // clamped to the range
void feed_buttons(int buttons);

}  // namespace platform::mouse
