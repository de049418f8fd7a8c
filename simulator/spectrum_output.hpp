#pragma once
// The finished spectrum: efficiency, scaling to the requested photons, and
// the plain spectrum file in SPECTRA/.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>

#include "simulator/detector_model.hpp"
#include "simulator/simulation_parameters.hpp"
#include "simulator/spectra.hpp"

namespace sim {

// Applies the detector's efficiency and scales the total to the requested
// photons; returns the total after scaling.
std::int64_t normalise_spectrum(const SimulationParameters& params, const DetectorModel& model, SimSpectra& spectra);

// Line 1: NCHAN and the FWHM in keV that readers take as reference.
std::string format_header_line(const SimulationParameters& params);
// Line 2: A, B, C.
std::string format_calibration_line(const Calibration& cal);
// One count row: two blanks before the first count, one between, one after
// the last of a row that holds fewer than ten.
std::string format_count_row(std::span<const std::int32_t> counts);

// The whole file text, lines ending in CR LF.
std::string format_spectrum_file(const SimulationParameters& params, const SimSpectra& spectra);

// Writes SPECTRA/<name> below the folder (creating SPECTRA when missing)
// without ever leaving a half-written file in place of an old one.
// Throws SimulationStop when it cannot be written.
std::filesystem::path write_spectrum_file(const std::filesystem::path& folder, const SimulationParameters& params,
                                          const SimSpectra& spectra);

}  // namespace sim
