#pragma once
// The program's only access to the keyboard and the mouse driver: thin driver
// operations, the shared MouseState record, mouse start-up and the blocking
// "key or left click" wait. Every poll turn of a wait calls
// platform::input_idle(), which pumps the window or takes one script step.
#include <array>
#include <cstdint>

#include "platform/keyboard.hpp"
#include "platform/mouse_driver.hpp"

using CursorShape = platform::mouse::CursorShape;

struct MouseState {
    bool present = false;
    std::int16_t buttons = 0;     // last read by wait_for_key_or_click (bit 0 left, bit 1 right)
    std::int16_t show_count = 0;  // of the counted show/hide pair
    const CursorShape* cursor_shape = nullptr;
    std::int16_t x = 0, y = 0;          // pointer position last read by wait_for_key_or_click
    std::int16_t column = 0, row = 0;   // text cell (8 pixels) of the last accepted click
};
inline MouseState mouse_state;

// Key codes as read_key and wait_for_key_or_click return them: a character
// code 1-255, an extended key as its scan code times 256, 2 for a left click.
namespace key {
inline constexpr std::int32_t click = 2;
inline constexpr std::int32_t backspace = 8, tab = 9, enter = 13, escape = 27;
namespace scan = platform::keyboard::scan;
inline constexpr std::int32_t f1 = scan::f1 * 256, f2 = scan::f2 * 256, f3 = scan::f3 * 256,
                              f4 = scan::f4 * 256, f5 = scan::f5 * 256, f6 = scan::f6 * 256,
                              f7 = scan::f7 * 256, f8 = scan::f8 * 256, f9 = scan::f9 * 256,
                              f10 = scan::f10 * 256;
inline constexpr std::int32_t home = scan::home * 256, up = scan::up * 256, page_up = scan::page_up * 256,
                              left = scan::left * 256, right = scan::right * 256, end = scan::end * 256,
                              down = scan::down * 256, page_down = scan::page_down * 256,
                              insert = scan::insert * 256, del = scan::del * 256;
}  // namespace key

// The seven pointer shapes: small arrow, large outlined arrow, box with an
// up-and-down arrow, box with a left-and-right arrow, down arrow, up arrow,
// box with a vertical bar. None is installed; the driver's own pointer shows.
extern const std::array<CursorShape, 7> cursor_shapes;

// Driver operations.
std::int32_t reset_mouse();   // 1: no mouse, 0: mouse present; show count 0, default shape
std::int32_t detect_mouse();  // reset_mouse, and present := a mouse answered
void show_mouse_cursor();
void hide_mouse_cursor();
void show_mouse_cursor_counted();  // only when present; shows when the count becomes 1
void hide_mouse_cursor_counted();  // only when present; hides when the count becomes 0
std::int32_t get_mouse_state(std::int32_t& x, std::int32_t& y);  // buttons
void set_mouse_position(std::int32_t x, std::int32_t y);
// Status is the current button state; count and position are of left presses.
void get_mouse_press_info(std::int32_t& status, std::int32_t& count, std::int32_t& x, std::int32_t& y);
void set_mouse_range(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax);
void set_mouse_graphics_cursor(const CursorShape& shape);  // remembered, must outlive its use
const CursorShape* get_mouse_cursor_shape();
void set_mouse_text_cursor(std::int32_t type, std::int32_t first, std::int32_t second);
void get_mouse_motion(std::int32_t& horizontal, std::int32_t& vertical);
void set_mouse_ratio(std::int32_t horizontal, std::int32_t vertical);  // mickeys per 8 pixels

// Keyboard operations.
std::int32_t read_key();        // waits; an extended key comes as scan code * 256 in one call
std::int32_t is_key_waiting();  // 255 when a key is waiting, else 0
void flush_keyboard();

// What the analysis program calls.
std::int32_t wait_for_key_or_click();  // a key code, or 2 for a left click (released before return)
void clear_mouse_state();
void set_up_mouse(std::int32_t& status);  // status: 1 no mouse, 0 present (present flag left alone)
// Waits until no button is down, then for any press: its buttons and position.
// With no mouse buttons is 0 at once.
void wait_for_mouse_press(std::int32_t& x, std::int32_t& y, std::int32_t& buttons);
// Waits, taking input turns, until no mouse button is down.
void wait_for_buttons_up();
