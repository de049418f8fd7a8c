#pragma once
// APA and API: every peak of AUTOLIST measured inside the window lo..hi of
// work_spectrum, named from GAMALIST, written to the spectrum's .FIT or .INT
// file; the message line names the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "analysis/identify/core/peak_identification.hpp"

namespace identify {

// The peaks AUTOLIST lists (its first line the count plus one), nullopt when
// the file cannot be read.
std::optional<std::vector<identify::FoundPeak>> read_autolist(const std::filesystem::path& path);

void identify_listed_peaks(identify::AnalysisKind kind, std::int16_t lo, std::int16_t hi, float a, float b,
                           float c);

}  // namespace identify
