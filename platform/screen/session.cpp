/*
 * Holds one process-wide session record and sends each idle turn, present and quit query to the
 * backend that start_session settled on. A script named in the environment wins over the window,
 * and the backend field is set only once a start has succeeded, so a failed start leaves
 * Backend::none and may be tried again. Wait loops drive everything through input_idle. Leaving
 * goes through exit_program, which ends the session before the process exits.
 */
#include "platform/session.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/clock.hpp"
#include "platform/screen/session_internal.hpp"

namespace platform {
namespace {

// Without a backend nothing can ever arrive: a wait that sees this many idle
// turns in a row with no input fed in is given up instead of hanging.
constexpr std::uint64_t kIdleTurnsWithoutInput = 1'000'000;

// The start of virtual time for a scripted run whose environment selects no virtual clock, so that
// repeated runs see the same date and time.
constexpr CalendarDate kHeadlessStartDate{2026, 12, 27};
constexpr TimeOfDay kHeadlessStartTime{14, 0, 0, 0};

struct Session {
    Backend backend = Backend::none;
    bool final_snapshot_taken = false;
    std::string error;
    bool ended = false;
    std::uint64_t activity = 0;       // input fed in so far
    std::uint64_t activity_seen = 0;  // at the last idle turn
    std::uint64_t idle_turns = 0;     // in a row without input
    bool quit = false;                // the window was closed (or a script said so)
};

Session& session() {
    static Session state;
    return state;
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Fed input is noticed by comparing two counters: when they differ, the idle count restarts, and
// the current turn then counts as 1. Reaching the limit leaves with status 3.
void idle_without_backend() {
    Session& s = session();
    if (s.activity != s.activity_seen) {
        s.activity_seen = s.activity;
        s.idle_turns = 0;
    }
    if (++s.idle_turns >= kIdleTurnsWithoutInput) {
        std::fputs("korlan: no input source while the program waits for input\n", stderr);
        exit_program(3);
    }
}

}  // namespace

namespace detail {
void note_input_activity() { ++session().activity; }
void take_final_snapshot() {
    Session& s = session();
    if (s.final_snapshot_taken) return;
    // Set before the write, so a snapshot that fails is reported once and not tried again when the
    // session ends.
    s.final_snapshot_taken = true;
    if (const char* path = environment("KORLAN_SNAPSHOT")) {
        if (!write_snapshot(path)) std::fprintf(stderr, "korlan: cannot write snapshot \"%s\"\n", path);
    }
}
void request_quit() { session().quit = true; }
}  // namespace detail

bool start_session() {
    Session& s = session();
    // A running session is kept as it is: nothing is reset and the environment is not read again.
    if (s.backend != Backend::none) return true;
    s.error.clear();
    s.ended = false;
    s.final_snapshot_taken = false;
    s.quit = false;
    if (const char* script = environment("KORLAN_SCRIPT")) {
        if (!detail::start_script_backend(script, s.error)) return false;
        configure_clock_from_environment();
        if (!clock_is_virtual()) use_virtual_clock(kHeadlessStartDate, kHeadlessStartTime);
        s.backend = Backend::headless;
        return true;
    }
    if (!detail::start_window_backend(s.error)) return false;
    // Someone at the screen waits in real seconds, whatever KORLAN_CLOCK says.
    use_real_clock();
    set_clock_idle_hook(&detail::window_clock_idle);
    s.backend = Backend::window;
    return true;
}

Backend session_backend() { return session().backend; }

std::string last_session_error() { return session().error; }

void input_idle() {
    switch (session().backend) {
        case Backend::none:
            idle_without_backend();
            break;
        case Backend::headless:
            detail::script_idle();
            break;
        case Backend::window:
            detail::window_idle();
            break;
    }
}

void present_now() {
    if (session().backend == Backend::window) detail::window_present(true);
}

bool quit_requested() {
    const Session& s = session();
    // The window's own flag counts only while the window is the backend; a request made through
    // request_quit holds until the next start.
    return s.quit || (s.backend == Backend::window && detail::window_quit_requested());
}

void end_session() {
    Session& s = session();
    if (s.ended) return;
    s.ended = true;
    detail::take_final_snapshot();
    if (s.backend == Backend::window) {
        // The hook goes first, so no clock wait can call into the window code once the window is
        // being torn down.
        set_clock_idle_hook(nullptr);
        detail::close_window_backend();
    }
    s.backend = Backend::none;
}

void exit_program(int status) {
    // Must be asked before end_session, which sets the backend to none. A status other than 0 is
    // passed on unchanged.
    if (status == 0 && session().backend == Backend::headless && detail::script_ran_out()) status = 3;
    end_session();
    std::fflush(nullptr);
    std::exit(status);
}

void log_message(std::string_view text) {
    const char* path = environment("KORLAN_MESSAGE_LOG");
    if (path == nullptr) return;
    std::ofstream log(path, std::ios::binary | std::ios::app);
    log << text << '\n';
    // Shared by all calls, so a log that cannot be written gives one message per process and not
    // one per line.
    static bool reported = false;
    if (!log && !reported) {
        reported = true;
        std::fprintf(stderr, "korlan: cannot write the message log \"%s\"\n", path);
    }
}

}  // namespace platform
