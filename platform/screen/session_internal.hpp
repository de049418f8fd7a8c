#pragma once
// What the session's two backends offer to session.cpp, and the activity
// signal by which an input-less run (no backend) notices it would wait forever.
#include <string>

namespace platform::detail {

// Called by the keyboard queue and the mouse driver whenever input is fed in.
void note_input_activity();

// The user closed the window: from now on quit_requested() is true.
void request_quit();

// KORLAN_SNAPSHOT, written once: when the script ran out (the screen as the
// script left it), else when the session ends.
void take_final_snapshot();

// Headless: the script is read and checked at start; each idle runs one step.
bool start_script_backend(const std::string& script_path, std::string& error);
void script_idle();
// The script was used up while the program waited: the run then ends as after
// "close", and an exit status of 0 becomes 3.
bool script_ran_out();

// Window. Without a display the error is kNoDisplay.
inline constexpr const char* kNoDisplay =
    "no display available (set KORLAN_SCRIPT for a headless run); a window needs a desktop: "
    "start korlan there, with DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) set";
bool start_window_backend(std::string& error);
void window_idle();
void window_clock_idle();
void window_present(bool force);
bool window_quit_requested();
void close_window_backend();

}  // namespace platform::detail
