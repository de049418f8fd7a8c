#pragma once
// The X-ray lines listed for the labels go into the records' xray_line_table
// (energy as eV div 1000 and mod 1000, and the line code); the X-ray table of
// the elements is read into the core's form.
#include "analysis/identify/core/xray_lines.hpp"

namespace identify {

void store_xray_lines(const identify::XrayLineTable& lines);
identify::XrayLineTable stored_xray_lines();

// xrf_data_bank as the identification core reads it.
identify::XrayBank loaded_xray_bank();

}  // namespace identify
