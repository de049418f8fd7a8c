#pragma once
// The FIT command's tool: marking, fitting and recording a multiplet.
#include <cstdint>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"

namespace peaks {

// In CLB mode the tool sets the records' calibration_peak_channel. From the
// loop record it takes the loaded count, the current slot, the overlay colour,
// APPLY TO ALL and the stored backgrounds, and writes back what the command
// changes of them. Recorded results go to the spectrum's open report.
struct FitOutcome {
    // A calibration pass began a zoom of the current slot (its own window is
    // back in place): the caller redraws the slot.
    bool redraw_slot = false;
};
FitOutcome fit_peaks(state::Records& records, display::Services& services,
                     const MultipletFit& multiplet_fit = fit_multiplet_over_work);

}  // namespace peaks
