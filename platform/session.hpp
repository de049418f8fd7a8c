#pragma once
// The program's connection to a screen and input devices. Headless when
// KORLAN_SCRIPT names an input script, else an SDL window.
//
// Every wait loop of the program calls input_idle() once per turn: it pumps
// the window's events (or consumes one step of the script), presents the frame
// and sleeps a millisecond in the window. A headless run whose script is used
// up ends at the next input_idle with exit status 3 and a message on stderr.
#include <string>
#include <string_view>

namespace platform {

enum class Backend { none, headless, window };

// Returns false (and a message in last_session_error) when no backend can start.
bool start_session();
Backend session_backend();
std::string last_session_error();

void input_idle();
void present_now();  // show the framebuffer now (window only)

// Window closed by the user: the program maps it to its exit path.
bool quit_requested();

// Final snapshot (KORLAN_SNAPSHOT), window closed. Safe to call twice.
void end_session();
[[noreturn]] void exit_program(int status);

// Appends one message-line text to the log named by KORLAN_MESSAGE_LOG.
void log_message(std::string_view text);

// Indexed PNG (colour type 3) of the framebuffer with the palette as it stands.
bool write_snapshot(const std::string& path);

}  // namespace platform
