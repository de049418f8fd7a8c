#pragma once
// The peak search asked of the next display pass: the current slot, or every
// displayed slot for all spectra side by side.
#include "analysis/app/command_handlers.hpp"

LoopEntry request_peak_search(CommandLoopState& state);
