#pragma once
// Reads a simulated spectrum back through korlan's own spectrum file reader,
// so the simulator's output is checked against the program that takes it.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace sim_test {

struct PlainSpectrum {
    bool ok = false;
    std::int32_t channels = 0;
    float fwhm = 0.0f;
    float a = 0.0f, b = 1.0f, c = 0.0f;
    std::vector<std::int32_t> counts;
};

inline PlainSpectrum read_plain_spectrum(const std::string& text, const std::string& name = "TEST.STH") {
    PlainSpectrum s;
    std::istringstream in(text);
    specfiles::SpectrumFileContents contents;
    specfiles::read_spectrum_file(in, name, contents);
    if (!contents.ok() || contents.layout != specfiles::SpectrumLayout::plain || contents.piece_count != 1) return s;
    const specfiles::SpectrumPiece& piece = contents.pieces[0];
    s.channels = piece.channel_count;
    s.fwhm = contents.reference_fwhm.value_or(0.0f);
    s.a = piece.calibration.a;
    s.b = piece.calibration.b;
    s.c = piece.calibration.c;
    s.counts.assign(piece.counts.begin(), piece.counts.begin() + piece.channel_count);
    s.ok = true;
    return s;
}

}  // namespace sim_test
