#pragma once
// What the dialog shows after it loads, and what a detector choice resets.
#include <array>
#include <string>

#include "frontend/core/number_format.hpp"
#include "frontend/core/simulation_inputs.hpp"

namespace frontend {

inline constexpr std::array<const char*, 3> kDetectorNames = {"Ge", "NaI", "BaF"};

struct DetectorSettings {
    std::string peak_ratio;
    std::string resolution;
    std::string resolution_unit;
    std::string diameter;
    std::string diameter_unit;
};

// Any choice, even of the detector already shown, puts the ratio back to 1.
DetectorSettings detector_settings(int detector, const NumberFormat& format);
void apply_detector_settings(SimulationInputs& inputs, int detector, const NumberFormat& format);

// The boxes after load: Ge chosen, no isotope, calibration a = 0, b = 1, c = 0.
SimulationInputs initial_inputs(const NumberFormat& format);

}  // namespace frontend
