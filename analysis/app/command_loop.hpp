#pragma once
// The command loop: draw what changed, hand off a finished PostScript file,
// refresh the value cells, read one command, decide whether it applies to all
// spectra, and run its handler, which says where the loop goes on.
#include <optional>

#include "analysis/app/tool_calls.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

namespace app {

// Runs from `entry` until a command leaves the loop; returns start_menu (NEW)
// or exit_program (QUI, or the window closed). The handlers ask through
// `services` and start `tools`.
state::LoopEntry run_command_loop(state::Records& records, display::Services& services, const ToolCalls& tools,
                                  state::LoopEntry entry);

// How the loop runs a command's handler: with the records, the services and the tools.
using DispatchedHandler = state::LoopEntry (*)(state::Records& records, display::Services& services,
                                               const ToolCalls& tools);

// The handler that the dispatch list gives the code, nullptr for none. The
// list is searched in its fixed order; MVL, MVR and MVC match by "MV".
DispatchedHandler find_command_handler(const state::CommandCode& code);

// One pass of the pre-pass with its side effects applied to the state and the
// bar; returns the entry to go to when the command is not to be dispatched.
std::optional<state::LoopEntry> run_pre_pass(state::Records& records);

}  // namespace app
