/*
 * Reads the gamma-line list into memory and looks up the nuclides whose lines lie near a measured
 * energy. Reading stops at the first unreadable line but keeps those before it, and the lookup
 * depends on the file's ascending order.
 */
#include "analysis/identify/core/gamma_library.hpp"

#include <cmath>
#include <string_view>

#include "devlib/util/records.hpp"

namespace identify {

namespace {

constexpr int kMaxNames = 8;

// Columns count from 1 and include both ends: 15 to 20 is substr(14, 6). A short line yields what
// it has, or nothing.
std::string_view columns(std::string_view text, std::size_t first, std::size_t last) {
    if (text.size() < first) return {};
    return text.substr(first - 1, last - first + 1);
}

std::string_view trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool next_line(std::istream& in, std::string& text) {
    if (!std::getline(in, text)) return false;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
}

}  // namespace

GammaLibrary read_gamma_library(std::istream& in) {
    GammaLibrary library;
    std::string text;
    if (!next_line(in, text)) return library;
    long long count = 0;
    if (!rec::parse_free_integer(trimmed(columns(text, 1, 10)), count)) {
        library.damaged_line = 1;
        return library;
    }
    for (long long i = 1; i <= count && next_line(in, text); ++i) {
        double energy = 0.0;
        if (!rec::parse_free_real(trimmed(columns(text, 1, 12)), energy) || !std::isfinite(energy)) {
            library.damaged_line = static_cast<int>(i + 1);
            break;
        }
        library.lines.push_back({static_cast<float>(energy), rec::A(columns(text, 15, 20), 6)});
    }
    return library;
}

std::string identify_energy(const GammaLibrary& library, float energy_kev, float fwhm_kev,
                            float reference_fwhm_kev) {
    if (library.empty()) return "     GAMALIST FILE EMPTY";
    std::string names;
    int found = 0;
    const std::string* previous = nullptr;
    for (const GammaLine& line : library.lines) {
        // With energy 1000 and reference width 2, the scan ends at the first line above 1008.
        if (line.energy_kev > energy_kev + 4.0f * reference_fwhm_kev) break;
        // Written as a negation so that a NaN also counts as no match.
        if (!(std::fabs(energy_kev - line.energy_kev) < 0.5f * fwhm_kev)) continue;
        // Only the last match is compared, so a nuclide can reappear after a different one.
        if (previous != nullptr && *previous == line.nuclide) continue;
        previous = &line.nuclide;
        if (found < kMaxNames) names += line.nuclide;
        ++found;
    }
    if (found == 0) return "==>    U N K N O W N";
    return "==>   " + names;
}

}  // namespace identify
