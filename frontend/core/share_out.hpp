#pragma once
// The percentages the dialog proposes when an isotope is chosen.
#include "frontend/core/number_format.hpp"
#include "frontend/core/simulation_inputs.hpp"

namespace frontend {

inline constexpr const char* kNoIsotope = "(None)";

// Runs after the choice in row `clicked` has been made: fills the percentage
// boxes of the chosen isotopes, then clears the row when "(None)" was chosen.
// A percentage that is no number counts as 0 here; the OK checks refuse it.
void share_out_percentages(SimulationInputs& inputs, int clicked, const NumberFormat& format);

}  // namespace frontend
