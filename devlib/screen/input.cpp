/*
 * Puts thin calls over the platform's mouse and keyboard and builds the blocking waits from them.
 * detect_mouse sets the present flag in the shared mouse_state; the counted cursor calls and the
 * waits for a click test it, so detect_mouse has to run before them. With a mouse present, the
 * waits for a click show the pointer while they poll and hide it before they return.
 */
#include "devlib/screen/input.hpp"

#include "devlib/screen/screen_size.hpp"
#include "platform/session.hpp"

namespace mouse = platform::mouse;
namespace keyboard = platform::keyboard;

std::int32_t reset_mouse() {
    const bool answered = mouse::reset();
    mouse_state.show_count = 0;
    mouse_state.cursor_shape = &cursor_shapes[0];
    return answered ? 0 : 1;
}

std::int32_t detect_mouse() {
    const std::int32_t result = reset_mouse();
    mouse_state.present = result == 0;
    return result;
}

void show_mouse_cursor() { mouse::show(); }

void hide_mouse_cursor() { mouse::hide(); }

void show_mouse_cursor_counted() {
    if (!mouse_state.present) return;
    // Show and hide have to balance: a hide at count 0 makes it -1, and the next show only brings
    // it back to 0 without reaching the driver.
    if (++mouse_state.show_count == 1) mouse::show();
}

void hide_mouse_cursor_counted() {
    if (!mouse_state.present) return;
    if (--mouse_state.show_count == 0) mouse::hide();
}

std::int32_t get_mouse_state(std::int32_t& x, std::int32_t& y) {
    int px = 0, py = 0;
    const int buttons = mouse::state(px, py);
    x = px;
    y = py;
    return buttons;
}

void set_mouse_position(std::int32_t x, std::int32_t y) { mouse::set_position(x, y); }

void get_mouse_press_info(std::int32_t& status, std::int32_t& count, std::int32_t& x, std::int32_t& y) {
    int c = 0, px = 0, py = 0;
    status = mouse::press_info(0, c, px, py);
    count = c;
    x = px;
    y = py;
}

void set_mouse_range(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax) {
    mouse::set_horizontal_range(xmin, xmax);
    mouse::set_vertical_range(ymin, ymax);
}

void set_mouse_graphics_cursor(const CursorShape& shape) {
    mouse::set_graphics_cursor(shape);
    mouse_state.cursor_shape = &shape;
}

const CursorShape* get_mouse_cursor_shape() { return mouse_state.cursor_shape; }

void set_mouse_text_cursor(std::int32_t type, std::int32_t first, std::int32_t second) {
    mouse::set_text_cursor(type, first, second);
}

void get_mouse_motion(std::int32_t& horizontal, std::int32_t& vertical) {
    int h = 0, v = 0;
    mouse::motion(h, v);
    horizontal = h;
    vertical = v;
}

void set_mouse_ratio(std::int32_t horizontal, std::int32_t vertical) { mouse::set_ratio(horizontal, vertical); }

std::int32_t read_key() {
    const int code = keyboard::read_char();
    // An extended key arrives as 0 and then its scan code, so a second read is needed: 59 comes
    // back as 59 * 256 = 15104.
    if (code == 0) return keyboard::read_char() * 256;
    return code;
}

std::int32_t is_key_waiting() { return keyboard::key_waiting() ? 255 : 0; }

void flush_keyboard() { keyboard::flush(); }

std::int32_t wait_for_key_or_click() {
    if (!mouse_state.present) return read_key();
    show_mouse_cursor();
    bool clicked = false;
    for (;;) {
        std::int32_t x = 0, y = 0;
        const std::int32_t buttons = get_mouse_state(x, y);
        mouse_state.x = static_cast<std::int16_t>(x);
        mouse_state.y = static_cast<std::int16_t>(y);
        mouse_state.buttons = static_cast<std::int16_t>(buttons);
        // A left press at exactly (0, 0) is not taken as a click.
        if ((buttons & 1) != 0 && (x != 0 || y != 0)) {
            mouse_state.column = static_cast<std::int16_t>(x / 8);
            mouse_state.row = static_cast<std::int16_t>(y / 8);
            clicked = true;
            break;
        }
        // The click is tested first, so it wins over a key waiting in the same turn.
        if (is_key_waiting() != 0) break;
        platform::input_idle();
    }
    // A held left button is waited out, so one press is one click.
    std::int32_t last = mouse_state.buttons;
    while ((last & 1) != 0) {
        platform::input_idle();
        // Locals take the position here, so mouse_state keeps the point of the press.
        std::int32_t x = 0, y = 0;
        last = get_mouse_state(x, y);
    }
    hide_mouse_cursor();
    // The loop only saw that a key was waiting; it is still to be fetched.
    return clicked ? key::click : read_key();
}

void clear_mouse_state() { mouse_state = MouseState{}; }

void set_up_mouse(std::int32_t& status) {
    status = reset_mouse();
    if (status != 0) return;
    set_mouse_ratio(5, 5);
    // Uses screen_size, which must be set by now; 640 x 480 gives x 4-635 and y 0-464.
    set_mouse_range(4, 0, screen_size.width - 5, screen_size.height - 16);
}

void wait_for_buttons_up() {
    for (;;) {
        std::int32_t status = 0, count = 0, x = 0, y = 0;
        get_mouse_press_info(status, count, x, y);
        if (status <= 0) break;
        platform::input_idle();
    }
}

void wait_for_mouse_press(std::int32_t& x, std::int32_t& y, std::int32_t& buttons) {
    buttons = 0;
    if (!mouse_state.present) return;
    show_mouse_cursor();
    // A button still held from an earlier click would otherwise count as the new press.
    wait_for_buttons_up();
    for (;;) {
        const std::int32_t state = get_mouse_state(x, y);
        if (state != 0) {
            buttons = state;
            break;
        }
        if (platform::quit_requested()) break;  // a closed window never clicks: buttons stay 0
        platform::input_idle();
    }
    hide_mouse_cursor();
}
