#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"

namespace {

using sim_test::ParamsFile;
using sim_test::ScratchFolder;

class SimulationRun : public ::testing::Test {
protected:
    void SetUp() override { sim_test::use_test_clock(); }

    sim_test::RunResult run(const ParamsFile& params, const std::string& keyboard = "1\n\n",
                            const std::string& intensities = sim_test::kTestIntensities) {
        folder_.write("PARAMS.DAT", params.text());
        folder_.write("INTENS.DAT", intensities);
        return sim_test::run_in(folder_, keyboard);
    }
    sim_test::PlainSpectrum spectrum(const std::string& name = "TEST.STH") const {
        return sim_test::read_plain_spectrum(folder_.read(std::filesystem::path("SPECTRA") / name));
    }

    ScratchFolder folder_;
};

ParamsFile single_line(const char* isotope = "Cs137") {
    ParamsFile p;
    p.isotopes = {{isotope, "1"}};
    return p;
}

TEST_F(SimulationRun, ConsoleOfADefaultRun) {
    const sim_test::RunResult r = run(ParamsFile{});
    EXPECT_EQ(r.status, 0);
    const std::string after_summary = r.console.substr(r.console.find(" ENTER MULTIPLICATION FACTOR"));
    EXPECT_EQ(after_summary,
              " ENTER MULTIPLICATION FACTOR :  NUMBER OF DETECTED PEAKS =   3\n"
              " ENERGY OF PHOTOPEAK   :  661.66 keV\n"
              " ENERGY OF PHOTOPEAK   : 1173.23 keV\n"
              " ENERGY OF PHOTOPEAK   : 1332.49 keV\n"
              " TIME SO FAR:  0.0 sec\n"
              " START GAUSSIAN PROCEDURE\n"
              " PLEASE WAIT\n"
              " NUMBER OF EVENTS :   1999991\n"
              " TOTAL  TIME:  0.0 sec\n"
              " CREATION RATE:  0.0 sec/Million Events\n"
              " THE SPECTRUM FILE IS: TEST.STH    \n"
              " THAT'S ALL FALKS \n"
              " PRESS ANY KEY TO VIEW THE SPECTUM ");
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(std::accumulate(s.counts.begin(), s.counts.end(), 0LL), 1999991);
}

TEST_F(SimulationRun, SameInputsGiveTheSameFile) {
    ASSERT_EQ(run(ParamsFile{}, "3\n\n").status, 0);
    const std::string first = folder_.read("SPECTRA/TEST.STH");
    ASSERT_EQ(run(ParamsFile{}, "3\n\n").status, 0);
    EXPECT_EQ(folder_.read("SPECTRA/TEST.STH"), first);
    ASSERT_EQ(run(ParamsFile{}, "1\n\n").status, 0);
    EXPECT_NE(folder_.read("SPECTRA/TEST.STH"), first);
}

double sum(const std::vector<std::int32_t>& c, int first, int last) {  // channels, 1-based
    return std::accumulate(c.begin() + first - 1, c.begin() + last, 0.0);
}

TEST_F(SimulationRun, GermaniumSingleLinePhysics) {
    ParamsFile p = single_line();
    p.backscatter = "20";
    ASSERT_EQ(run(p).status, 0);
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    const std::vector<std::int32_t>& c = s.counts;

    // Photopeak of 661.66 keV at 0.5 keV a channel.
    const int peak = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin()) + 1;
    EXPECT_NEAR(peak, 1323, 1);

    // Nothing above the upper smearing limit of the photopeak.
    const float width = (0.00035646f * 661.657f + 0.525f) * 2.2f;
    const int upper = static_cast<int>((661.657f + 20.0f * width * (2.0f * 0.549f - 1.0f)) / 0.5f + 1.0f);
    EXPECT_EQ(sum(c, upper + 1, 4096), 0.0);

    // FWHM of the peak near the width of the resolution formula.
    const double half = c[peak - 1] / 2.0;
    int left = peak, right = peak;
    while (c[left - 2] > half) --left;
    while (c[right] > half) ++right;
    const double fwhm_kev = (right - left + 1) * 0.5;
    EXPECT_NEAR(fwhm_kev, width, 0.25 * width);

    // Compton edge near 477 keV: a step down from the continuum below it.
    const double below_edge = sum(c, 900, 940) / 41;   // 450 - 470 keV
    const double above_edge = sum(c, 980, 1020) / 41;  // 490 - 510 keV
    EXPECT_GT(below_edge, 1.3 * above_edge);

    // Backscatter peak near 184 keV: a bump over its surroundings.
    const double bump = sum(c, 355, 380) / 26;                             // 177 - 190 keV
    const double sides = (sum(c, 300, 325) + sum(c, 420, 445)) / 52;       // 150 - 162, 210 - 222 keV
    EXPECT_GT(bump, 1.1 * sides);
}

TEST_F(SimulationRun, TotalIsTheRequestedPhotonsForFactorsOneAndTen) {
    for (const char* factor : {"1\n\n", "10\n\n"}) {
        ParamsFile p = single_line();
        p.photons = "200000";
        ASSERT_EQ(run(p, factor).status, 0);
        const sim_test::PlainSpectrum s = spectrum();
        const long long total = std::accumulate(s.counts.begin(), s.counts.end(), 0LL);
        EXPECT_NEAR(total, 200000, 2048) << factor;  // a half count of rounding per channel at most
    }
}

TEST_F(SimulationRun, EveryDetectorTypeRuns) {
    const struct {
        const char* type;
        const char* diameter;
        const char* fwhm;
        const char* header;
    } cases[] = {{"1", "3.5", "2.2", "  4096   2.0"}, {"2", "3", "8", "  4096  52.9"}, {"3", "2", "12", "  4096  79.3"}};
    for (const auto& c : cases) {
        ParamsFile p;
        p.type = c.type;
        p.diameter = c.diameter;
        p.fwhm = c.fwhm;
        p.photons = "100000";
        ASSERT_EQ(run(p).status, 0) << c.type;
        const std::string file = folder_.read("SPECTRA/TEST.STH");
        EXPECT_EQ(file.substr(0, file.find("\r\n")), c.header);
        const sim_test::PlainSpectrum s = spectrum();
        ASSERT_TRUE(s.ok);
        EXPECT_NEAR(std::accumulate(s.counts.begin(), s.counts.end(), 0LL), 100000, 2048) << c.type;
        EXPECT_TRUE(std::all_of(s.counts.begin(), s.counts.end(), [](std::int32_t n) { return n >= 0; }));
    }
}

TEST_F(SimulationRun, LinesBeyondTheRangeFillOnlyTheContinuum) {
    ParamsFile p;
    p.channels = "2048";  // up to 1024 keV: both Co-60 lines are beyond it
    p.isotopes = {{"Co60", "0.5"}, {"Cs137", "0.5"}};
    const sim_test::RunResult r = run(p);
    ASSERT_EQ(r.status, 0);
    // The notice comes once for the run of lines beyond the range; the line in
    // range after them has a lower channel and gets the separator lines.
    const std::string rule = " " + std::string(31, '=');
    const std::string dashes = " " + std::string(31, '-');
    EXPECT_NE(r.console.find(" NUMBER OF DETECTED PEAKS =   3\n" + rule + "\n REST PEAKS EXCEED 2048 CHANNELS\n"
                             " FILL UP ONLY COMPTON BACKGROUND\n" + rule +
                             "\n ENERGY OF PHOTOPEAK   : 1173.23 keV\n ENERGY OF PHOTOPEAK   : 1332.49 keV\n" +
                             dashes + "\n" + dashes + "\n ENERGY OF PHOTOPEAK   :  661.66 keV\n TIME SO FAR:"),
              std::string::npos)
        << r.console;
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.channels, 2048);
}

TEST_F(SimulationRun, FilesAreFoundWhereTheRoadPutsThem) {
    // params.dat in lower case, INTENS.DAT only in the DOS folder, no SPECTRA yet.
    folder_.write("params.dat", single_line().text("\n"));
    std::ofstream(folder_.dos() / "INTENS.DAT", std::ios::binary) << sim_test::kTestIntensities;
    EXPECT_EQ(sim_test::run_in(folder_, "\n").status, 0);
    EXPECT_TRUE(spectrum().ok);
}

TEST_F(SimulationRun, FatalMessagesAndStatus) {
    struct Case {
        const char* title;
        ParamsFile params;
        std::string intensities;
        const char* message;
    };
    ParamsFile bad_name;
    bad_name.name = "../escape";
    ParamsFile unknown = single_line("Xx999");
    ParamsFile curved;  // C < 0: energies above A + B^2/(4|C|) = 500 keV have no channel
    curved.c = "-0.000125";
    const Case cases[] = {
        {"input error", bad_name, sim_test::kTestIntensities, " WRONG INPUT DATA !!!"},
        {"intensity file missing", ParamsFile{}, "", " FILE INTENS.DAT MISSING. PROGRAM TERMINATED"},
        {"isotope not in the file", unknown, sim_test::kTestIntensities, " SORRY, THE INTENSITY FILE DATA ARE WRONG"},
        {"calibration without a root", curved, sim_test::kTestIntensities, " WRONG CALIBRATION PARAMETERS"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        folder.write("PARAMS.DAT", c.params.text());
        if (!c.intensities.empty()) folder.write("INTENS.DAT", c.intensities);
        const sim_test::RunResult r = sim_test::run_in(folder);
        EXPECT_NE(r.status, 0) << c.title;
        ASSERT_GE(r.console.size(), std::string(c.message).size() + 1) << c.title;
        EXPECT_EQ(r.console.substr(r.console.size() - std::string(c.message).size() - 1), std::string(c.message) + "\n")
            << c.title;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "SPECTRA" / "TEST.STH")) << c.title;
    }

    // No parameter file at all: the message alone.
    ScratchFolder empty;
    const sim_test::RunResult r = sim_test::run_in(empty);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.console, " WRONG INPUT DATA !!!\n");
}

}  // namespace
