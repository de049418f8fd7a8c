/*
 * Loads the gamma library and reads and writes the peak list and results of the identification.
 * Both writers build the whole text in memory and hand it over in one replacement.
 */
#include "analysis/files/identification_files.hpp"

#include <fstream>

#include "analysis/files/data_files.hpp"
#include "devlib/util/records.hpp"
#include "devlib/util/replace_file.hpp"

namespace files {

namespace {

constexpr std::int16_t kLibraryUnit = 60;

}  // namespace

identify::GammaLibrary load_gamma_library() {
    // A local copy, since the call overwrites it with the outcome; positive, so the file opens in
    // text mode.
    std::int16_t unit = kLibraryUnit;
    std::ifstream in = locate_and_open_data_file("GAMALIST", unit);
    if (unit == 0) return {};
    return identify::read_gamma_library(in);
}

// The first line is one more than the number of peaks: two peaks write "3", and read_autolist,
// counting from 1 while below 3, takes two back.
bool write_autolist(const std::filesystem::path& path, std::span<const identify::FoundPeak> peaks) {
    // Written whole, so that the list is never seen half done.
    std::string text = std::to_string(peaks.size() + 1) + "\r\n";
    for (const identify::FoundPeak& peak : peaks)
        text += rec::F(peak.channel, 9, 1) + ' ' + rec::F(peak.energy_kev, 12, 3) + "\r\n";
    return replace_file_contents(path, text);
}

std::optional<std::vector<identify::FoundPeak>> read_autolist(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::int32_t count = 0;
    if (rec::free_read(in, {&count}) != rec::FreeStatus::ok) return std::nullopt;
    std::vector<identify::FoundPeak> peaks;
    // A count of 1 or less gives an empty list, not nullopt. If a line is broken or absent, the
    // peaks before it are still returned.
    for (std::int32_t i = 1; i < count; ++i) {
        identify::FoundPeak peak;
        if (rec::free_read(in, {&peak.channel, &peak.energy_kev}) != rec::FreeStatus::ok) break;
        peaks.push_back(peak);
    }
    return peaks;
}

bool write_results_file(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return replace_file_contents(path, text);
}

}  // namespace files
