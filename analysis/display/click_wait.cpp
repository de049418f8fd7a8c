/*
 * Turns polled mouse state into single clicks, idling between polls, and offers a box test for the
 * point returned.
 */
#include "analysis/display/click_wait.hpp"

#include "devlib/screen/input.hpp"
#include "platform/session.hpp"

// Both edges belong to the box.
bool is_point_in_box(int x, int y, int x_low, int x_high, int y_low, int y_high) {
    return x_low <= x && x <= x_high && y_low <= y && y <= y_high;
}

void wait_for_click(int& x, int& y, std::int16_t& button) {
    button = 0;
    show_mouse_cursor();
    // A closed window sends no more clicks: the wait ends with no button, off the screen.
    auto closed = [&] {
        if (!platform::quit_requested()) return false;
        x = -1;
        y = -1;
        hide_mouse_cursor();
        return true;
    };
    // Waiting for release first keeps a button still held from the last click from counting as a
    // new one.
    for (;;) {
        if (closed()) return;
        std::int32_t status = 0, count = 0, px = 0, py = 0;
        get_mouse_press_info(status, count, px, py);
        if (status == 0) break;
        platform::input_idle();
    }
    std::int32_t buttons = 0;
    for (;;) {
        if (closed()) return;
        buttons = get_mouse_state(x, y);
        if (buttons != 0) break;
        platform::input_idle();
    }
    // Holds the state as read, so buttons pressed together arrive combined.
    button = static_cast<std::int16_t>(buttons);
    hide_mouse_cursor();
}
