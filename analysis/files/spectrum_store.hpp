#pragma once
// Where a typed spectrum name is found, and what its read leaves in the
// spectrum records.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "analysis/specfiles/spectrum_file_reader.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/spectrum_records.hpp"

namespace files {

// The typed name as a regular file of the current folder; nullopt when it is
// not a plain file name, missing, or not a regular file.
std::optional<std::filesystem::path> find_spectrum_file(std::string_view name);

// Stores what a successful read gave into the spectrum records: piece 1 at
// position k, a split file's piece 2 at the position after it (6 wraps to 1).
// A FWHM the file gives becomes the fit settings' reference FWHM. Returns the
// position of the last piece stored.
int store_spectrum(state::SpectrumRecords& spectra, const specfiles::SpectrumFileContents& contents, int k,
                   std::string_view name, std::int16_t& loaded_count, state::FitSettings& fit);

}  // namespace files
