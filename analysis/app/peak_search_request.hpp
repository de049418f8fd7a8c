#pragma once
// The peak search asked of the next display pass: the current slot, or every
// displayed slot for all spectra side by side.
#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

namespace app {

state::LoopEntry request_peak_search(state::Records& records);

}  // namespace app
