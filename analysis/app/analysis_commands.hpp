#pragma once
// Handlers of the commands that start the analysis tools, the copies and QUIT.
#include "analysis/state/loop_entry.hpp"

namespace app {

state::LoopEntry handle_text(state::CommandLoopState& state);         // TXT
state::LoopEntry handle_background(state::CommandLoopState& state);   // BGR
state::LoopEntry handle_integrate(state::CommandLoopState& state);    // IP
state::LoopEntry handle_fit(state::CommandLoopState& state);          // FIT
state::LoopEntry handle_peak_find(state::CommandLoopState& state);    // PFI
state::LoopEntry handle_help(state::CommandLoopState& state);         // HEL
state::LoopEntry handle_copy(state::CommandLoopState& state);         // COP
state::LoopEntry handle_quit(state::CommandLoopState& state);         // QUI

}  // namespace app
