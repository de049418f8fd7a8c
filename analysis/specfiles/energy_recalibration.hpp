#pragma once
// A new energy calibration from peaks of known energy, and its rewrite into
// the spectrum file.
#include <cstdint>
#include <span>

namespace specfiles {

// n: in the points given, out the points kept (a duplicate may be dropped);
// energies (keV) and channels are sorted on return. a, b, c stay untouched
// when fewer than two distinct points remain.
void fit_energy_calibration(std::int16_t& n, std::span<float> energies, std::span<float> channels, float& a,
                            float& b, float& c);

// Rewrites the calibration line of spectrum k's file (k a spectrum number).
void rewrite_spectrum_calibration(std::int32_t spectrum, float a, float b, float c);

}  // namespace specfiles
