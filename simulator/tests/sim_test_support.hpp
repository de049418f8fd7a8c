#pragma once
// Shared helpers of the simulator tests: a scratch folder, parameter files
// and a run with in-memory console streams.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/tests/temp_folder.hpp"
#include "simulator/simulation_run.hpp"

namespace sim_test {

namespace fs = std::filesystem;

// The 3-second pauses cost nothing on the virtual clock.
inline void use_test_clock() { platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0}); }

// A scratch folder with the "dos" data folder inside; the current folder stays.
class ScratchFolder : public testing_support::TempFolder {
public:
    ScratchFolder() : TempFolder(Current::stay) { fs::create_directory(path() / "dos"); }
    fs::path dos() const { return path() / "dos"; }
};

// Joins lines with the given line end (the front end writes CR LF).
inline std::string lines(const std::vector<std::string>& items, const std::string& end = "\r\n") {
    std::string text;
    for (const auto& item : items) text += item + end;
    return text;
}

// The fields of a parameter file, in file order, with the front end's defaults.
struct ParamsFile {
    std::string name = "TEST.STH";
    std::string channels = "4096";
    std::string type = "1";
    std::string a = "0", b = "0.5", c = "0";
    std::string diameter = "3.5";
    std::string distance = "5";
    std::string ratio = "1";
    std::string backscatter = "2";
    std::string fwhm = "2.2";
    std::string photons = "2000000";
    std::vector<std::pair<std::string, std::string>> isotopes = {{"Cs137", "0.5"}, {"Co60", "0.5"}};

    std::string text(const std::string& end = "\r\n") const {
        std::vector<std::string> items = {name, channels, type, a, b, c, diameter, distance,
                                          ratio, backscatter, fwhm, photons, std::to_string(isotopes.size())};
        for (const auto& [isotope, share] : isotopes) {
            items.push_back(isotope);
            items.push_back(share);
        }
        return lines(items, end);
    }
};

struct RunResult {
    int status = 0;
    std::string console;
};

inline RunResult run_in(const ScratchFolder& folder, const std::string& keyboard = "1\n\n") {
    std::istringstream in(keyboard);
    std::ostringstream out;
    const int status = sim::run_spectrum_simulation({folder.path(), folder.dos()}, in, out);
    return {status, out.str()};
}

// The smearing width S of a detector at an energy, written out from the
// resolution formulas (fwhm in keV for Ge, in percent otherwise); 1 Ge,
// 2 NaI(Tl), 3 BaF2.
inline double expected_smearing_width(int type, double e, double fwhm) {
    if (type == 1) return (0.00035646 * e + 0.525) * fwhm;
    if (type == 2)
        return (0.10120828 * e - 0.3367e-4 * e * e - 0.435232e-8 * e * e * e + 0.3832487e-11 * e * e * e * e +
                6.38526) * fwhm / 8.0;
    const double low = e >= 200.0 ? 0.0 : (0.025 * (200.0 - e)) * (0.025 * (200.0 - e));
    return (0.07 * e - low + 33.2) * fwhm / 12.0;
}

// The line shape's values T lie in [0.410, 0.550) with a standard deviation
// of 0.011139; a count lands at E + 20 S (2T - 1).
inline constexpr double kShapeLowestT = 0.410, kShapeHighestT = 0.550, kShapeSpreadPerWidth = 20.0 * 2.0 * 0.011139;

// The gamma lines the tests rely on.
inline const char* const kTestIntensities =
    "Cs137\r\n1\r\n 661.657  85.10\r\n"
    "Co60\r\n2\r\n 1173.228  99.85\r\n 1332.492  99.9826\r\n";

// A run on the parameter file and intensity file given, written into the folder.
inline RunResult run_files(const ScratchFolder& folder, const ParamsFile& params,
                           const std::string& intensities = kTestIntensities, const std::string& keyboard = "1\n\n") {
    folder.write("PARAMS.DAT", params.text());
    folder.write("INTENS.DAT", intensities);
    return run_in(folder, keyboard);
}

}  // namespace sim_test
