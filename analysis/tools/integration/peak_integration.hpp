#pragma once
// The IP command's tool: integration of a region of the plotted spectrum over
// its background.
#include "analysis/state/command_loop_state.hpp"

namespace integration {

// Over the loop's stored backgrounds, for the loaded spectra; APPLY TO ALL is
// only read; a first click into another plot moves the current slot there and
// selects its spectrum.
void integrate_region(state::CommandLoopState& loop);

}  // namespace integration
