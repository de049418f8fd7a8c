#pragma once
// The X-ray lines listed for the labels, kept apart from the peak search's
// buffer, and the X-ray table of the elements in the core's form.
#include "analysis/identify/core/xray_lines.hpp"

extern identify::XrayLineTable xray_line_table;

// xrf_data_bank as the identification core reads it.
identify::XrayBank loaded_xray_bank();
