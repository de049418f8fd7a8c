#pragma once
// The peak search asked of the next display pass: the current slot, or every
// displayed slot for all spectra side by side.
#include "analysis/state/loop_entry.hpp"

namespace app {

state::LoopEntry request_peak_search(state::CommandLoopState& state);

}  // namespace app
