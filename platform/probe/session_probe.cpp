// A small program on the session layer: draws a fixed picture, then marks
// every key and click it gets (and logs it to the message log) until Esc.
// Input scripts drive it in the tests; KORLAN_PROBE_AUTOQUIT=1 ends it after
// its first picture is shown, for the window check.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/screen.hpp"
#include "platform/session.hpp"

namespace {

using namespace platform;

struct Input {
    bool click = false;
    int code = 0;       // key: character code, or scan code when extended
    bool extended = false;
    int x = 0, y = 0, buttons = 0;  // click
};

// Queued keys go before the mouse, so a button held while keys wait is only reported once the
// queue is empty. A turn that finds neither calls input_idle, without which no new event would
// reach the queue or the driver.
Input wait_for_input() {
    for (;;) {
        if (keyboard::key_waiting()) {
            Input key;
            key.code = keyboard::read_char();
            // The scan code has to be taken along with its 0. Left in the queue, the 59 of F1
            // would come back on the next call as an ordinary semicolon.
            if (key.code == 0) {
                key.extended = true;
                key.code = keyboard::read_char();
            }
            return key;
        }
        Input click;
        click.buttons = mouse::state(click.x, click.y);
        if (click.buttons != 0) {
            click.click = true;
            // Waiting for the release makes one press one click. The separate x and y keep the
            // click at the point where the button was first seen down, even if the mouse is
            // dragged before it is let go.
            int x = 0, y = 0;
            while (mouse::state(x, y) != 0) input_idle();
            return click;
        }
        input_idle();
    }
}

void draw_start_picture() {
    set_video_mode();
    set_colour(1);
    rectangle(Fill::solid, 0, 0, 639, 19);
    set_colour(7);
    rectangle(Fill::outline, 0, 0, 639, 479);
    set_colour(14);
    line(20, 460, 620, 40);
}

void mark_key(const Input& key, int count) {
    // 44 marks fill a row: the last starts at 10 + 14 * 43 = 612 and ends at 621, inside the
    // screen. The next key starts over at x = 10 and paints over the first mark.
    const int x = 10 + 14 * (count % 44);
    const int y = key.extended ? 80 : 60;
    // The remainder plus 1 keeps the colour in 1-15, so a mark is never drawn in background colour
    // 0; 't' (116) gives 11 + 1 = 12.
    set_colour(key.extended ? 12 : key.code % 15 + 1);
    rectangle(Fill::solid, x, y, x + 9, y + 9);
}

void mark_click(const Input& click) {
    set_colour(click.buttons == 1 ? 14 : click.buttons == 2 ? 10 : 13);
    line(click.x - 3, click.y, click.x + 3, click.y);
    line(click.x, click.y - 3, click.x, click.y + 3);
}

// Formats may use fewer than three numbers, since snprintf ignores surplus arguments; text beyond
// 79 characters is cut off.
void log_line(const char* format, int a, int b = 0, int c = 0) {
    char text[80];
    std::snprintf(text, sizeof text, format, a, b, c);
    log_message(text);
}

void log_clock() {
    const TimeOfDay time = time_of_day();
    const CalendarDate date = today();
    char text[80];
    std::snprintf(text, sizeof text, "time %02d:%02d:%02d.%02d %04d-%02d-%02d", time.hours, time.minutes,
                  time.seconds, time.hundredths, date.year, date.month, date.day);
    log_message(text);
}

}  // namespace

int main() {
    if (!start_session()) {
        std::fprintf(stderr, "session_probe: %s\n", last_session_error().c_str());
        return 2;
    }
    log_message(session_backend() == Backend::window ? "backend window" : "backend headless");
    draw_start_picture();
    mouse::reset();
    present_now();
    const char* autoquit = std::getenv("KORLAN_PROBE_AUTOQUIT");
    if (autoquit != nullptr && std::strcmp(autoquit, "1") == 0) {
        log_message("presented");
        exit_program(0);
    }
    for (int keys = 0;; ) {
        // reset left the visibility counter at -1, so this show makes it 0 and the hide below
        // takes it back. The two must stay paired on each turn, or the counter drifts down and the
        // pointer stays hidden.
        mouse::show();
        const Input input = wait_for_input();
        mouse::hide();
        if (input.click) {
            log_line("click %d %d %d", input.x, input.y, input.buttons);
            mark_click(input);
            continue;
        }
        log_line(input.extended ? "extended %d" : "key %d", input.code);
        if (!input.extended && input.code == 27) {
            log_message("quit");
            exit_program(0);
        }
        if (!input.extended && input.code == 't') log_clock();
        mark_key(input, keys++);
    }
}
