#pragma once
// APA and API: every peak of AUTOLIST measured inside the window lo..hi of
// the work spectrum, named from GAMALIST, written to the spectrum's .FIT or .INT
// file; the message line names the file.
#include <cstdint>

#include "analysis/identify/core/peak_identification.hpp"
#include "analysis/state/records.hpp"

namespace identify {

void identify_listed_peaks(const state::Records& records, identify::AnalysisKind kind, std::int16_t lo,
                           std::int16_t hi, float a, float b, float c, const state::FitSettings& fit);

}  // namespace identify
