#pragma once
// APA and API: every peak of AUTOLIST measured inside the window lo..hi of
// the work spectrum, named from GAMALIST, written to the spectrum's .FIT or .INT
// file; the message line names the file.
#include <cstdint>

#include "analysis/display/services.hpp"
#include "analysis/identify/core/peak_identification.hpp"
#include "analysis/specfiles/energy_calibration.hpp"
#include "analysis/state/records.hpp"

namespace identify {

void identify_listed_peaks(const state::Records& records, display::Services& services, identify::AnalysisKind kind,
                           std::int16_t lo, std::int16_t hi, const specfiles::Calibration& calibration);

}  // namespace identify
