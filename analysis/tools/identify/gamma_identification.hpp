#pragma once
// APA and API: every peak of AUTOLIST measured inside the window lo..hi of
// work_spectrum, named from GAMALIST, written to the spectrum's .FIT or .INT
// file; the message line names the file.
#include <cstdint>

#include "analysis/identify/core/peak_identification.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/fit_records.hpp"

namespace identify {

void identify_listed_peaks(const state::GlyphFonts& fonts, identify::AnalysisKind kind, std::int16_t lo,
                           std::int16_t hi, float a, float b, float c, const state::FitSettings& fit);

}  // namespace identify
