#pragma once
// A simulated Eu-152 + Cs-137 germanium spectrum made by the simulator from
// the installation's INTENS.DAT: 4096 channels of 0.5 keV, FWHM 2.2 keV.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/specfiles/spectrum_file_reader.hpp"
#include "platform/clock.hpp"
#include "simulator/simulation_run.hpp"

namespace eu152_test {

// The simulated lines above 2 % intensity (INTENS.DAT): energy and nuclide.
struct TrueLine {
    double energy_kev;
    const char* nuclide;
};
inline const std::vector<TrueLine> kStrongLines = {
    {121.7817, "Eu152"}, {244.6974, "Eu152"}, {344.2785, "Eu152"}, {411.1165, "Eu152"},
    {443.9606, "Eu152"}, {661.657, "Cs137"},  {778.9045, "Eu152"}, {867.380, "Eu152"},
    {964.057, "Eu152"},  {1085.837, "Eu152"}, {1112.076, "Eu152"}, {1408.013, "Eu152"},
};

inline constexpr float kKevPerChannel = 0.5f;
inline constexpr float kFwhmKev = 2.2f;

// Runs the simulator in `folder` (INTENS.DAT taken from `intensity_file`) and
// reads the spectrum back; nullopt when either fails.
inline std::optional<specfiles::SpectrumPiece> simulate(const std::filesystem::path& folder,
                                                        const std::filesystem::path& intensity_file) {
    namespace fs = std::filesystem;
    fs::create_directories(folder / "SPECTRA");
    fs::create_directories(folder / "dos");
    fs::copy_file(intensity_file, folder / "INTENS.DAT", fs::copy_options::overwrite_existing);
    const std::vector<std::string> params = {"EU152.STH", "4096", "1", "0", "0.5", "0", "3.5", "5", "1", "2",
                                             "2.2", "3000000", "2", "Eu152", "0.7", "Cs137", "0.3"};
    {
        std::ofstream out(folder / "PARAMS.DAT", std::ios::binary);
        for (const std::string& item : params) out << item << "\r\n";
    }
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    std::istringstream keyboard("1\n\n");
    std::ostringstream console;
    if (sim::run_spectrum_simulation({folder, folder / "dos"}, keyboard, console) != 0) return std::nullopt;
    specfiles::SpectrumFileContents contents;
    specfiles::read_spectrum_file(folder / "SPECTRA" / "EU152.STH", "EU152.STH", contents);
    if (!contents.ok()) return std::nullopt;
    return contents.pieces[0];
}

}  // namespace eu152_test
