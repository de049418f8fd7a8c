#pragma once
// The checks of the dialog's OK button, in their order, and the parameter
// file lines they lead to.
#include <string>
#include <vector>

#include "frontend/core/number_format.hpp"
#include "frontend/core/simulation_inputs.hpp"

namespace frontend {

struct OkCheckResult {
    std::string error;               // message to show; empty when the checks passed
    std::vector<std::string> lines;  // the lines of params.dat, without line ends
};

// Puts "0" into the empty percentage box of every chosen isotope it reaches
// before a check fails, as the dialog shows it afterwards.
OkCheckResult check_simulation_inputs(SimulationInputs& inputs, const NumberFormat& format);

}  // namespace frontend
