#pragma once
// The last step of FIT's calibration choice on the program's records: a new
// calibration from the points, written into the spectrum's file (the old file
// kept as SPEBAK). Failures are shown on the message line.
#include <cstdint>
#include <span>

#include "analysis/display/services.hpp"
#include "analysis/specfiles/recalibration.hpp"
#include "analysis/state/records.hpp"

namespace peaks {

// n: in the points given, out the points kept (duplicates dropped; 0 when the
// result was refused: B <= 0 or not a finite number, with its message);
// energies (keV) and channels are sorted on return. a, b, c change only when
// at least two distinct points gave a usable calibration.
void fit_energy_calibration(display::Services& services, std::int16_t& n, std::span<float> energies,
                            std::span<float> channels, float& a, float& b, float& c);

// Writes a, b, c into spectrum k's file and, once the file holds them, into
// SpectrumCalibration. Keyword-layout and split spectra are refused. On any
// failure the file and the calibration in memory stay as they were and the
// message line says so.
specfiles::RewriteStatus rewrite_spectrum_calibration(state::Records& records, display::Services& services,
                                                      std::int32_t spectrum, float a, float b, float c);

}  // namespace peaks
