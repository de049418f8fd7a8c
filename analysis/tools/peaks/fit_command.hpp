#pragma once
// The FIT command's tool: marking, fitting and recording a multiplet.
#include <cstdint>

#include "analysis/state/records.hpp"

namespace peaks {

// n: the number of loaded spectra for DEF and AUT, or the calibration point
// (1..3) in CLB mode, where the tool sets the records' calibration_peak_channel
// and returns n negated when it changed the slot's window. From the loop record
// it takes the loaded count, the current slot, the overlay colour, APPLY TO ALL
// and the stored backgrounds, and writes back what the command changes of them.
// Recorded results go to the spectrum's open report.
void fit_peaks(std::int16_t& n, state::Records& records);

}  // namespace peaks
