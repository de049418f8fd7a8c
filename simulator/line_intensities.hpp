#pragma once
// The line-intensity file INTENS.DAT: per isotope a block of a name record,
// a line count and the lines (energy in keV, intensity in percent).
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>

#include "simulator/simulation_parameters.hpp"

namespace sim {

inline constexpr int kMaxLines = 100;
inline constexpr int kMaxLinesPerBlock = 50;

struct GammaLine {
    float energy = 0.0f;  // keV
    float weight = 0.0f;  // intensity * share * 0.01
};

struct LineTable {
    std::array<GammaLine, kMaxLines> lines{};
    std::int16_t count = 0;  // NLINES
    float weight_sum = 0.0f; // SUM
};

// Reads the blocks of the parameter file's isotopes, in its order, and writes
// the number of lines found. Throws SimulationStop on bad or missing data.
LineTable load_line_intensities(std::istream& file, const SimulationParameters& params, std::ostream& console);

}  // namespace sim
