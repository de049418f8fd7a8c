#pragma once
// Handlers of the commands that start the analysis tools, the copies and QUIT.
#include "analysis/state/loop_entry.hpp"

LoopEntry handle_text(CommandLoopState& state);         // TXT
LoopEntry handle_background(CommandLoopState& state);   // BGR
LoopEntry handle_integrate(CommandLoopState& state);    // IP
LoopEntry handle_fit(CommandLoopState& state);          // FIT
LoopEntry handle_peak_find(CommandLoopState& state);    // PFI
LoopEntry handle_help(CommandLoopState& state);         // HEL
LoopEntry handle_copy(CommandLoopState& state);         // COP
LoopEntry handle_quit(CommandLoopState& state);         // QUI
