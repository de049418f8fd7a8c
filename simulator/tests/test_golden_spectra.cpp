// Whole runs on the installed INTENS.DAT, compared byte for byte with spectrum
// files and consoles kept in tests/golden: the same inputs give the same
// output, whatever is done to make the simulator faster.
// SIMULATE_WRITE_GOLDEN=1 writes the files of this build into the folder
// instead (only after a change meant to alter the output).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/tests/sim_test_support.hpp"

namespace {

namespace fs = std::filesystem;

struct GoldenRun {
    const char* name;  // the spectrum file's name and the golden files' stem
    sim_test::ParamsFile params;
    const char* factor = "1";
};

sim_test::ParamsFile params(const char* name, const char* channels, const char* type, const char* a, const char* b,
                            const char* c, const char* diameter, const char* distance, const char* fwhm,
                            const char* photons, std::vector<std::pair<std::string, std::string>> isotopes) {
    return {.name = name, .channels = channels, .type = type, .a = a, .b = b, .c = c, .diameter = diameter,
            .distance = distance, .fwhm = fwhm, .photons = photons, .isotopes = std::move(isotopes)};
}

std::vector<GoldenRun> golden_runs() {
    return {
        {"GE_CSCO.STH", params("GE_CSCO.STH", "4096", "1", "0", "0.5", "0", "3.5", "5", "2.2", "2000000",
                               {{"Cs137", "0.5"}, {"Co60", "0.5"}})},
        {"GE_EU152.STH", params("GE_EU152.STH", "4096", "1", "1.5", "0.4", "0.00002", "8", "25", "1.9", "1000000",
                                {{"Eu152", "1"}})},
        {"GE_LOW.STH", params("GE_LOW.STH", "2048", "1", "5", "0.25", "0", "2", "0.5", "1.2", "500000",
                              {{"Am241", "0.3"}, {"Ba133", "0.7"}}), "3"},
        {"GE_CHAIN.STH", params("GE_CHAIN.STH", "4096", "1", "0", "0.75", "0", "5", "12", "2.5", "800000",
                                {{"Bi214", "0.4"}, {"Pb214", "0.4"}, {"Tl208", "0.2"}})},
        {"NAI_CS.STH", params("NAI_CS.STH", "1024", "2", "0", "1", "0", "3", "5", "8", "1000000", {{"Cs137", "1"}})},
        {"NAI_CONA.STH", params("NAI_CONA.STH", "2048", "2", "2", "1.5", "0", "2", "20", "7", "700000",
                                {{"Co60", "0.6"}, {"Na22", "0.4"}})},
        {"BAF_CSCO.STH", params("BAF_CSCO.STH", "4096", "3", "0", "0.5", "0", "3", "10", "12", "1500000",
                                {{"Cs137", "0.5"}, {"Co60", "0.5"}})},
        {"BAF_EU.STH", params("BAF_EU.STH", "1024", "3", "0", "2", "0", "1.5", "2", "10", "600000",
                              {{"Eu152", "0.8"}, {"K40", "0.2"}}), "2"},
    };
}

// The first line where the two texts differ, or "" when they are the same
// (a whole spectrum in a failure message would hide where it went wrong).
std::string first_difference(const std::string& actual, const std::string& expected) {
    if (actual == expected) return "";
    std::istringstream a(actual), e(expected);
    std::string line_a, line_e;
    for (int number = 1;; ++number) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_e = static_cast<bool>(std::getline(e, line_e));
        if (!more_a && !more_e) return "the line ends differ";
        if (!more_a || !more_e || line_a != line_e)
            return "line " + std::to_string(number) + ": \"" + (more_a ? line_a : "(end)") + "\" where \"" +
                   (more_e ? line_e : "(end)") + "\" is kept";
    }
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GoldenSpectra, RunsWriteTheKeptFilesByteForByte) {
    const fs::path golden = fs::path(SIMULATOR_GOLDEN_DIR);
    const bool rewrite = std::getenv("SIMULATE_WRITE_GOLDEN") != nullptr;
    const std::string intensities = read_file(fs::path(KORLAN_INTENSITY_DATA_DIR) / "INTENS.DAT");
    ASSERT_FALSE(intensities.empty());
    for (const GoldenRun& run : golden_runs()) {
        sim_test::use_test_clock();
        const sim_test::ScratchFolder folder;
        const auto result = sim_test::run_files(folder, run.params, intensities, std::string(run.factor) + "\n\n");
        ASSERT_EQ(result.status, 0) << run.name << '\n' << result.console;
        const std::string spectrum = folder.read(fs::path("SPECTRA") / run.name);
        const std::string stem = fs::path(run.name).stem().string();
        if (rewrite) {
            std::ofstream(golden / (stem + ".spectrum"), std::ios::binary) << spectrum;
            std::ofstream(golden / (stem + ".console"), std::ios::binary) << result.console;
            continue;
        }
        EXPECT_EQ(first_difference(spectrum, read_file(golden / (stem + ".spectrum"))), "") << run.name;
        EXPECT_EQ(first_difference(result.console, read_file(golden / (stem + ".console"))), "") << run.name;
    }
}

}  // namespace
