// The driver's state in one record. A reset restores the classic defaults:
// pointer hidden (counter -1) at the screen's centre, full-screen range,
// 8 and 16 mickeys per 8 pixels, press counts cleared.
#include "platform/mouse_driver.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/screen.hpp"
#include "platform/screen/session_internal.hpp"

namespace platform::mouse {
namespace {

// Sizes the press records and bounds the button loops; feed_buttons masks its input to the same
// two bits.
constexpr int kButtonCount = 2;  // bit 0 left, bit 1 right

struct PressRecord {
    int count = 0;
    int x = 0, y = 0;
};

struct Driver {
    int counter = -1;
    int x = kScreenWidth / 2, y = kScreenHeight / 2;
    int min_x = 0, max_x = kScreenWidth - 1;
    int min_y = 0, max_y = kScreenHeight - 1;
    int buttons = 0;
    PressRecord presses[kButtonCount];
    int ratio_x = 8, ratio_y = 16;
    // Motion in pixels times the ratio; whole mickeys are eight of these.
    long long motion_x = 0, motion_y = 0;
    CursorShape graphics_cursor{};
    int text_cursor_type = 0, text_cursor_first = 0, text_cursor_second = 0;
    // Empty until set_present is called; while it is empty, present() goes by the environment.
    std::optional<bool> present;
};

Driver& driver() {
    static Driver state;
    return state;
}

// std::clamp needs min <= max, which holds because the range setters sort their arguments.
void clamp_position(Driver& d) {
    d.x = std::clamp(d.x, d.min_x, d.max_x);
    d.y = std::clamp(d.y, d.min_y, d.max_y);
}

// Only the exact value "1" disables the mouse; unset, empty or other text leaves it enabled.
bool mouse_disabled_by_environment() {
    const char* setting = std::getenv("KORLAN_NO_MOUSE");
    return setting != nullptr && std::strcmp(setting, "1") == 0;
}

}  // namespace

// Ranges, ratios, cursors, press counts and unread motion all go back to their defaults. Keeping
// the held buttons also stops the next feed_buttons from counting a button that is still down as a
// new press.
bool reset() {
    Driver& d = driver();
    const int hardware_buttons = d.buttons;
    const std::optional<bool> configured = d.present;
    d = Driver{};
    d.buttons = hardware_buttons;  // a reset does not lift a held button
    d.present = configured;
    return present();
}

// The counter stops at 0, so extra shows are not saved up, while hides nest: two hides from 0 give
// -2 and need two shows.
void show() {
    Driver& d = driver();
    if (d.counter < 0) ++d.counter;
}

void hide() { --driver().counter; }

int state(int& x, int& y) {
    const Driver& d = driver();
    x = d.x;
    y = d.y;
    return d.buttons;
}

// Moves the pointer without adding to the motion counters, unlike feed_position.
void set_position(int x, int y) {
    Driver& d = driver();
    d.x = x;
    d.y = y;
    clamp_position(d);
}

// Reading clears the button's count but keeps the point of its last press. An unknown button
// reports no presses and the current position.
int press_info(int button, int& count, int& x, int& y) {
    Driver& d = driver();
    if (button < 0 || button >= kButtonCount) {
        count = 0;
        x = d.x;
        y = d.y;
        return d.buttons;
    }
    PressRecord& record = d.presses[button];
    count = record.count;
    x = record.x;
    y = record.y;
    record.count = 0;
    return d.buttons;
}

void set_horizontal_range(int min_x, int max_x) {
    Driver& d = driver();
    d.min_x = std::min(min_x, max_x);
    d.max_x = std::max(min_x, max_x);
    clamp_position(d);
}

void set_vertical_range(int min_y, int max_y) {
    Driver& d = driver();
    d.min_y = std::min(min_y, max_y);
    d.max_y = std::max(min_y, max_y);
    clamp_position(d);
}

void set_graphics_cursor(const CursorShape& shape) { driver().graphics_cursor = shape; }

void set_text_cursor(int type, int first, int second) {
    Driver& d = driver();
    d.text_cursor_type = type;
    d.text_cursor_first = first;
    d.text_cursor_second = second;
}

// Division and remainder both truncate toward zero, so leftward or upward motion keeps its sign:
// -13 yields -1 and leaves -5.
void motion(int& horizontal, int& vertical) {
    Driver& d = driver();
    // Whole mickeys leave the counters; the remainder waits for more motion.
    horizontal = static_cast<int>(d.motion_x / 8);
    vertical = static_cast<int>(d.motion_y / 8);
    d.motion_x %= 8;
    d.motion_y %= 8;
}

// Applies to later motion only; what has already accumulated is not rescaled.
void set_ratio(int horizontal, int vertical) {
    Driver& d = driver();
    d.ratio_x = horizontal;
    d.ratio_y = vertical;
}

int visibility_counter() { return driver().counter; }
bool pointer_visible() { return driver().counter == 0; }
int ratio_horizontal() { return driver().ratio_x; }
int ratio_vertical() { return driver().ratio_y; }

void set_present(bool is_present) { driver().present = is_present; }

bool present() {
    const Driver& d = driver();
    if (d.present) return *d.present;
    return !mouse_disabled_by_environment();
}

// Motion is measured after clamping, so pushing against the range's edge adds nothing. With max_x
// 639 and ratio 8, going from 630 to 700 stops at 639 and adds 9 * 8 = 72, which motion() reports
// as 9 mickeys.
void feed_position(int x, int y) {
    detail::note_input_activity();
    Driver& d = driver();
    const int old_x = d.x, old_y = d.y;
    d.x = x;
    d.y = y;
    clamp_position(d);
    d.motion_x += static_cast<long long>(d.x - old_x) * d.ratio_x;
    d.motion_y += static_cast<long long>(d.y - old_y) * d.ratio_y;
}

// Counts only changes from up to down, recorded at the current position, so a caller must feed the
// position first.
void feed_buttons(int buttons) {
    detail::note_input_activity();
    Driver& d = driver();
    buttons &= 3;
    for (int button = 0; button < kButtonCount; ++button) {
        const int bit = 1 << button;
        if ((buttons & bit) && !(d.buttons & bit)) {
            PressRecord& record = d.presses[button];
            ++record.count;
            record.x = d.x;
            record.y = d.y;
        }
    }
    // Stored after the loop, which needs the previous state to detect new presses.
    d.buttons = buttons;
}

}  // namespace platform::mouse
