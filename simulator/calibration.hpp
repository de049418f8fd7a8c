#pragma once
// The simulator's energy calibration is the one of the spectrum file layouts;
// its spectra take energies in 32-bit reals in nested form
// (specfiles::channel_energy_nested_f32).
#include "analysis/specfiles/energy_calibration.hpp"

namespace sim {

using specfiles::Calibration;

}  // namespace sim
