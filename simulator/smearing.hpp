#pragma once
// Spreading of the line counts with the detector resolution.
#include <array>
#include <cstdint>
#include <ostream>

#include "simulator/calibration.hpp"
#include "simulator/random_generator.hpp"
#include "simulator/simulation_parameters.hpp"
#include "simulator/spectra.hpp"

namespace sim {

inline constexpr int kGaussianTableSize = 27200;
// A count that misses the spectrum this many times in a row stays in its
// channel, and so do the channel's further counts.
inline constexpr int kMaxSmearRedraws = 1000;

// The fixed line shape, bins 1 to 180 (element 0 unused).
extern const std::array<std::int32_t, 181> kLineShapeHistogram;

struct GaussianTable {
    std::array<float, kGaussianTableSize + 1> values{};  // entries 1 to count
    std::int32_t count = 0;                              // NT
};

void build_gaussian_table(GaussianTable& table, std::ostream& console);

// Width S of the smearing at the energy, from the resolution of the parameter file.
float smearing_width(DetectorType type, float energy, float fwhm);

// Adds n counts around `channel` (energy `energy`) to the spectrum.
void smear_line_events(float energy, int channel, const Calibration& cal, std::int32_t n, DetectorType type,
                       float fwhm, const GaussianTable& table, RandomGenerator& random, SimSpectra& spectra);

// The smearing pass over every channel of the line counts.
void smear_spectrum(const SimulationParameters& params, RandomGenerator& random, SimSpectra& spectra,
                    std::ostream& console);

}  // namespace sim
