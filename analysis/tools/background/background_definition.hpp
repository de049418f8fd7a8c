#pragma once
// The BGR command's tool: background points marked on a plot (or recalled from
// BGRDAT), the background model fitted through them, drawn and kept per
// spectrum; also the stored background shown again (RFR) and the points
// written to BGRDAT (RET).
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace background {

// On the loop's stored backgrounds, for the loaded spectra. The current slot:
// in and out, the slot worked on; APPLY TO ALL may be switched on here (a
// right click on RFR, RET or REV), and the caller restores the current slot
// when it is set. The records' kept background: what one command leaves for
// the next.
void define_background(state::Records& records, display::Services& services);

}  // namespace background
