// Headless runs: the whole script is read and checked before the program
// starts, so a typing error in it shows at once instead of halfway through.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/clock.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/screen/input_script.hpp"
#include "platform/screen/session_internal.hpp"
#include "platform/session.hpp"

namespace platform::detail {
namespace {

// After "close" the program must find its way out by itself; one that still
// waits after this many turns would hang a window too, and is stopped.
constexpr std::uint64_t kTurnsAfterClose = 100'000;

struct ScriptRun {
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
    std::uint64_t turns_after_close = 0;
    bool ran_out = false;  // the program waited with no step left
};

ScriptRun& run() {
    static ScriptRun state;
    return state;
}

void perform(const ScriptStep& step) {
    switch (step.kind) {
        case ScriptStep::Kind::key:
            push_key(step.key);
            break;
        case ScriptStep::Kind::press:
            mouse::feed_position(step.x, step.y);
            mouse::feed_buttons(step.buttons);
            break;
        case ScriptStep::Kind::release:
            mouse::feed_buttons(0);
            break;
        case ScriptStep::Kind::move:
            mouse::feed_position(step.x, step.y);
            break;
        case ScriptStep::Kind::wait:
            advance_virtual_clock(step.seconds);
            break;
        case ScriptStep::Kind::close:
            // As the window does: no button stays down, and every key wait gets Esc.
            request_quit();
            mouse::feed_buttons(0);
            break;
        case ScriptStep::Kind::snapshot:
            if (!write_snapshot(step.file)) {
                std::fprintf(stderr, "korlan: cannot write snapshot \"%s\" (input script line %d)\n",
                             step.file.c_str(), step.line);
            }
            break;
    }
}

}  // namespace

bool start_script_backend(const std::string& script_path, std::string& error) {
    std::ifstream file(script_path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        error = "cannot read input script \"" + script_path + "\"";
        return false;
    }
    ParsedScript script = parse_input_script(text.str());
    if (!script.error.empty()) {
        error = script.error;
        return false;
    }
    run() = ScriptRun{std::move(script.steps), 0};
    return true;
}

void script_idle() {
    ScriptRun& state = run();
    if (quit_requested()) {
        if (++state.turns_after_close > kTurnsAfterClose) {
            std::fputs("korlan: the program still waits for input after its window was closed\n", stderr);
            exit_program(3);
        }
        if (keyboard::queued() == 0) keyboard::push_char(27);
        return;
    }
    if (state.next >= state.steps.size()) {
        // Out the way a closed window goes (reports finished, scratch files
        // removed), with the status that says the script ran out.
        std::fputs("korlan: input script ended while the program waits for input\n", stderr);
        state.ran_out = true;
        take_final_snapshot();
        request_quit();
        mouse::feed_buttons(0);
        if (keyboard::queued() == 0) keyboard::push_char(27);
        return;
    }
    perform(state.steps[state.next++]);
}

bool script_ran_out() { return run().ran_out; }

}  // namespace platform::detail
