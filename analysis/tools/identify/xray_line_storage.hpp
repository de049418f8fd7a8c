#pragma once
// The X-ray lines listed for the labels go into the labels' xray_line_table
// (energy as eV div 1000 and mod 1000, and the line code); the X-ray table of
// the elements is read into the core's form.
#include "analysis/identify/core/xray_lines.hpp"
#include "analysis/state/fit_records.hpp"

namespace identify {

void store_xray_lines(state::XrayLineTable& stored, const identify::XrayLineTable& lines);
identify::XrayLineTable stored_xray_lines(const state::XrayLineTable& stored);

// The X-ray table of the elements as the identification core reads it.
identify::XrayBank loaded_xray_bank(const state::XrfDataBank& table);

}  // namespace identify
