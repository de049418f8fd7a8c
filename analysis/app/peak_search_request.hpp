#pragma once
// The peak search asked of the next display pass: the current slot, or every
// displayed slot for all spectra side by side.
#include "analysis/state/loop_entry.hpp"

namespace app {

LoopEntry request_peak_search(CommandLoopState& state);

}  // namespace app
