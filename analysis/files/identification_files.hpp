#pragma once
// The files of the identification: the gamma-line library GAMALIST (a data
// file), the peak list AUTOLIST that the labels leave in the current folder
// for APA and API, and the .FIT or .INT results file they write.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/identify/core/gamma_library.hpp"
#include "analysis/identify/core/peak_identification.hpp"

namespace files {

// GAMALIST, looked for like every data file; empty when it is nowhere.
identify::GammaLibrary load_gamma_library();

// AUTOLIST: the count plus one, then channel (F9.1) and energy (F12.3) of each
// peak, CR LF lines, in place of the file's old text. False when it could not
// be written.
bool write_autolist(const std::filesystem::path& path, std::span<const identify::FoundPeak> peaks);
// The peaks AUTOLIST lists, nullopt when the file cannot be read.
std::optional<std::vector<identify::FoundPeak>> read_autolist(const std::filesystem::path& path);

// The results lines, each ended by CR LF, in place of the file's old text.
bool write_results_file(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace files
