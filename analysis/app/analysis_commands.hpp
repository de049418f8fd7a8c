/*
 * Declares handlers that share one contract: each works on the shared records, may talk to the
 * user through the services, and returns the LoopEntry at which the command loop goes on. Handlers
 * that also take the ToolCalls have the exact signature of the dispatch list and stand in it
 * directly. The two without that parameter, handle_background and handle_integrate, enter the list
 * through the without_tools adapter.
 */
#pragma once
// Handlers of the commands that start the analysis tools, the copies and QUIT.
#include "analysis/app/tool_calls.hpp"
#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

namespace app {

state::LoopEntry handle_text(state::Records& records, display::Services& services,
                                  const ToolCalls& tools);  // TXT
state::LoopEntry handle_background(state::Records& records, display::Services& services);  // BGR
state::LoopEntry handle_integrate(state::Records& records, display::Services& services);   // IP
state::LoopEntry handle_fit(state::Records& records, display::Services& services,
                                  const ToolCalls& tools);  // FIT
state::LoopEntry handle_peak_find(state::Records& records, display::Services& services,
                                  const ToolCalls& tools);  // PFI
state::LoopEntry handle_help(state::Records& records, display::Services& services,
                                  const ToolCalls& tools);  // HEL
state::LoopEntry handle_copy(state::Records& records, display::Services& services,
                                  const ToolCalls& tools);  // COP
state::LoopEntry handle_quit(state::Records& records, display::Services& services,
                                  const ToolCalls& tools);  // QUI

}  // namespace app
