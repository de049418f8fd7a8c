#pragma once
// After a redraw mirrored into a PostScript file: finish the file, then
// save, print, or both, as the user chooses on the message line.
#include "analysis/state/records.hpp"

void hand_off_postscript_file(CommandLoopState& state);
