#pragma once
// korlan from start-up to exit.
//
// Process exit status:
//   0  RETURN TO DOS, Escape at the start menu, QUIT, or the stop word in
//      params.dat (" EXECUTION TERMINATED": the front end asked for it)
//   1  no screen session could be started (main)
//   3  a headless run whose input script ran out (the platform ends it)
//   4  fonts or emblem missing ("SORRY, YOU NEED THE NECESSARY FONTS ...")
//   5  no mouse ("THIS PROGRAM REQUIRES A MOUSE")
//   6  a spectrum file could not be read ("ERROR IN YOUR DATA FILE ...")
//   7  an unexpected fault (an exception no part of the program caught):
//      standard error says so, and the open reports are still finished
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "analysis/state/records.hpp"

namespace app {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitNoSession = 1;
inline constexpr int kExitFontsMissing = 4;
inline constexpr int kExitNoMouse = 5;
inline constexpr int kExitDataFileError = 6;
inline constexpr int kExitUnexpectedFault = 7;

// Runs the program once, guarded by run_guarded, and returns its exit status;
// messages for the text screen go to `console`, a fault's to standard error.
int run_korlan(std::ostream& console);

// The exit path: text mode, TEMPL deleted, the peak reports finished (at a
// normal end, and when a spectrum file could not be read: that file and its
// line are then named on standard error), the message for the StartStatus and
// the exit status.
int leave_program(state::Records& records, std::ostream& console);

// Runs `program` and returns its status. An exception escaping it is a fault
// of the program, not of the user's data: `errors` names it, the screen goes
// back to text mode and the open reports are finished all the same, so the
// analysis done up to the fault keeps its header (kExitUnexpectedFault).
int run_guarded(state::Records& records, std::ostream& errors, const std::function<int()>& program);

// The corners of the opening effect's last rectangle.
struct SplashRectangle {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Erases the opening effect's last rectangle and draws the start screen: the
// menu bar alone when a spectrum was handed over, else in full.
void show_start_screen(const state::Records& records, const SplashRectangle& last);

// Resets the display and command-loop state, opens the peak reports and
// clears the screen for the first display pass.
void start_analysis(state::Records& records);

}  // namespace app
