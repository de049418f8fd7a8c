#pragma once
// The start menu: ENTER FILENAME, START ANALYSIS, LIST DIRECTORY, RETURN TO DOS.
#include <cstdint>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace app {

// The choice a key or click makes: status is what wait_for_key_or_click
// returned (2 for a click at (x, y), an extended key as scan code x 256).
// A click off the four boxes and any other key leave `choice` as it is.
int decode_start_menu_choice(std::int32_t status, std::int32_t x, std::int32_t y, int choice);

enum class StartMenuResult { start_analysis, exit_program };

// Runs the menu until START ANALYSIS (with a spectrum loaded) or the exit.
// choice_made: enter as if a click had already chosen ENTER FILENAME (the
// hand-over at start-up, and NEW). A spectrum read loads the X-ray table into
// the labels' records unless it is there; a spectrum chosen while the fit
// settings have no reference FWHM gives them one.
StartMenuResult run_start_menu(state::Records& records, display::Services& services, bool choice_made);

// ReferenceFwhm when no file gave one: a germanium-like resolution for an
// energy range below 200 keV, a scintillator's above.
float default_reference_fwhm(std::int16_t channels, float kev_per_channel);

}  // namespace app
