#pragma once
// The spectrum panel's reading loop: names typed into the six load positions,
// files read and stored.
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace app {

// What the panel reads and leaves for the start menu.
struct PanelProgress {
    // out, the key that ended the panel: 27 Escape, 2 a click on the start
    // menu's bar, F1-F4 (or 1, 3, 4), or 0 when a file failed to load.
    std::int16_t& start_status;
    // set to why that file could not be read (the file and its line).
    std::string& load_failure;
    // the number of loaded positions (1..loaded_count in use).
    std::int16_t& loaded_count;
    // set by a click on a position's button.
    std::int16_t& chosen_slot;
    // when true, the handed-over name in position 1 is loaded at once into the
    // next free position (the flag is cleared).
    bool& spectrum_given;
};

// A file's FWHM, when it gives one, becomes the fit settings' reference FWHM.
// ensure_xray_table: called after each file read; false when the X-ray table
// is still missing, which the panel then says.
void select_and_load_spectrum(state::Records& records, display::Services& services, PanelProgress progress,
                              const std::function<bool()>& ensure_xray_table);

}  // namespace app
