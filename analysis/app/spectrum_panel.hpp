#pragma once
// The spectrum panel's reading loop: names typed into the six load positions,
// files read and stored.
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/state/records.hpp"

namespace app {

// start_status: out, the key that ended the panel: 27 Escape, 2 a click on the
// start menu's bar, F1-F4 (or 1, 3, 4), or 0 when a file failed to load.
// load_failure: set to why that file could not be read (the file and its line).
// loaded_count: the number of loaded positions (1..loaded_count in use).
// chosen_slot: set by a click on a position's button.
// spectrum_given: when true, the handed-over name in position 1 is loaded at
// once into the next free position (the flag is cleared).
// fit: a file's FWHM, when it gives one, becomes its reference FWHM.
// ensure_xray_table: called after each file read; false when the X-ray table
// is still missing, which the panel then says.
void select_and_load_spectrum(state::Records& records, std::int16_t& start_status, std::string& load_failure,
                              std::int16_t& loaded_count, std::int16_t& chosen_slot, bool& spectrum_given,
                              state::FitSettings& fit, const std::function<bool()>& ensure_xray_table);

}  // namespace app
