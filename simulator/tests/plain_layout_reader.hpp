#pragma once
// A reader of the plain spectrum layout as korlan takes it: header with the
// channel count (and FWHM), then A B [C], then the counts ten a row, all
// free-format.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "devlib/util/records.hpp"

namespace sim_test {

struct PlainSpectrum {
    bool ok = false;
    std::int32_t channels = 0;
    float fwhm = 0.0f;
    float a = 0.0f, b = 1.0f, c = 0.0f;
    std::vector<std::int32_t> counts;
};

inline PlainSpectrum read_plain_spectrum(const std::string& text) {
    PlainSpectrum s;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return s;
    std::istringstream header(line + " 0.");
    if (rec::free_read(header, {&s.channels, &s.fwhm}) != rec::FreeStatus::ok || s.channels <= 0) return s;
    if (!std::getline(in, line)) return s;
    std::istringstream calibration(line + " 0.");
    if (rec::free_read(calibration, {&s.a, &s.b, &s.c}) != rec::FreeStatus::ok) {
        s.a = 0.0f;
        s.b = 1.0f;
        s.c = 0.0f;
    }
    s.counts.assign(static_cast<std::size_t>(s.channels), 0);
    for (std::int32_t first = 0; first < s.channels; first += 10) {
        std::vector<rec::FreeItem> items;
        for (std::int32_t i = first; i < first + 10 && i < s.channels; ++i) items.emplace_back(&s.counts[i]);
        if (rec::free_read(in, items) != rec::FreeStatus::ok) return s;
    }
    s.ok = true;
    return s;
}

}  // namespace sim_test
