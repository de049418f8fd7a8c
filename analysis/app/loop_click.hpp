#pragma once
// The command loop's own click: read with the loop's last answer as its
// request and kept in the loop state, where the pre-pass and the handlers
// read it.
#include "analysis/display/command_reader.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace app {

// Reads a click for the loop and records it: the code it stands for, its
// button (the next read's request), a plot point's slot, spectrum and
// channel, and whether it was in a plot or on the message line.
display::Click read_loop_click(state::Records& records, display::Services& services);

}  // namespace app
