#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <numeric>
#include <sstream>
#include <vector>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"
#include "simulator/channel_mapping.hpp"
#include "simulator/smearing.hpp"

namespace {

using sim::DetectorType;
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

// The run report as the user reads it: the fixed texts, the events total in
// I9 equal to the counts in the file, and that total close to the photons
// asked for.
TEST_F(SimulationRun, ConsoleOfARun) {
    ParamsFile p;
    p.photons = "100000";
    const sim_test::RunResult r = run(p);
    EXPECT_EQ(r.status, 0);
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    const long long total = std::accumulate(s.counts.begin(), s.counts.end(), 0LL);
    EXPECT_NEAR(total, 100000, 0.5 * 4096) << "the total is scaled to the photons asked for";
    char events[40];
    std::snprintf(events, sizeof events, " NUMBER OF EVENTS : %9lld\n", total);
    const std::string after_summary = r.console.substr(r.console.find(" ENTER MULTIPLICATION FACTOR"));
    EXPECT_EQ(after_summary,
              " ENTER MULTIPLICATION FACTOR :  NUMBER OF DETECTED PEAKS =   3\n"
              " ENERGY OF PHOTOPEAK   :  661.66 keV\n"
              " ENERGY OF PHOTOPEAK   : 1173.23 keV\n"
              " ENERGY OF PHOTOPEAK   : 1332.49 keV\n"
              " TIME SO FAR:  0.0 sec\n"
              " START GAUSSIAN PROCEDURE\n"
              " PLEASE WAIT\n" +
                  std::string(events) +
                  " TOTAL  TIME:  0.0 sec\n"
                  " CREATION RATE:  0.0 sec/Million Events\n"
                  " THE SPECTRUM FILE IS: TEST.STH    \n"
                  " THAT'S ALL FALKS \n"
                  " PRESS ANY KEY TO VIEW THE SPECTUM ");
}

TEST_F(SimulationRun, SameInputsGiveTheSameFile) {
    ParamsFile p;
    p.photons = "20000";
    ASSERT_EQ(run(p, "3\n\n").status, 0);
    const std::string first = folder_.read("SPECTRA/TEST.STH");
    ASSERT_EQ(run(p, "3\n\n").status, 0);
    EXPECT_EQ(folder_.read("SPECTRA/TEST.STH"), first);
    ASSERT_EQ(run(p, "1\n\n").status, 0);
    EXPECT_NE(folder_.read("SPECTRA/TEST.STH"), first);
}

double sum(const std::vector<std::int32_t>& c, int first, int last) {  // channels, 1-based
    return std::accumulate(c.begin() + first - 1, c.begin() + last, 0.0);
}

// The highest channel a count of a line can reach at 0.5 keV a channel: the
// energy of the line's channel plus the widest swing of the line shape.
int highest_reachable_channel(int type, double fwhm, double energy) {
    const double e = 0.5 * std::trunc(energy / 0.5 + 0.5);
    const double swing = 20.0 * sim_test::expected_smearing_width(type, e, fwhm) * (2.0 * sim_test::kShapeHighestT - 1.0);
    return static_cast<int>((e + swing) / 0.5 + 0.5);
}

// Each channel's count is rounded once after the scaling, by half a count at
// most. Neighbouring channels hold similar counts, so their roundings do not
// cancel like independent errors (a factor of 1 ends 50 counts high); the
// bound is half a count for every channel that can hold counts.
double rounding_tolerance(int channels_with_counts) { return 0.5 * channels_with_counts; }

// Full width at half maximum in channels, the two crossings interpolated
// linearly between the channels on either side of them.
double interpolated_fwhm(const std::vector<std::int32_t>& c, int peak) {
    const double half = c[peak - 1] / 2.0;
    int left = peak;  // the lowest channel above half the maximum
    while (c[left - 2] > half) --left;
    int right = peak;  // the highest
    while (c[right] > half) ++right;
    const double x_left = (left - 1) + (half - c[left - 2]) / double(c[left - 1] - c[left - 2]);
    const double x_right = right + (c[right - 1] - half) / double(c[right - 1] - c[right]);
    return x_right - x_left;
}

TEST_F(SimulationRun, GermaniumSingleLinePhysics) {
    // The front end's backscattering of 2 %, with a factor of 10: the same
    // total with smoother statistics, so the small backscatter bump stands
    // well clear of the channel-to-channel spread.
    ASSERT_EQ(run(single_line(), "10\n\n").status, 0);
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    const std::vector<std::int32_t>& c = s.counts;

    // Photopeak of 661.66 keV at 0.5 keV a channel.
    const int peak = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin()) + 1;
    EXPECT_NEAR(peak, 1323, 1);

    // Nothing above the upper smearing limit of the photopeak.
    const int upper = highest_reachable_channel(1, 2.2, 661.657);
    EXPECT_GT(sum(c, upper - 2, upper), 0.0) << "the limit lies just above the counts";
    EXPECT_EQ(sum(c, upper + 1, 4096), 0.0);

    // The line shape is about as wide at half maximum as the resolution
    // formula gives; the 0.5 keV channels widen it a little.
    const float resolution = (0.00035646f * 661.657f + 0.525f) * 2.2f;
    EXPECT_NEAR(interpolated_fwhm(c, peak) * 0.5, resolution, 0.1 * resolution);

    // Compton edge near 477 keV: a step down from the continuum below it.
    const double below_edge = sum(c, 900, 940) / 41;   // 450 - 470 keV
    const double above_edge = sum(c, 980, 1020) / 41;  // 490 - 510 keV
    EXPECT_GT(below_edge, 5.0 * above_edge);

    // Backscatter peak from 184 keV up: a bump over the continuum on both
    // sides (their mean takes out the continuum's slope). At 2 % it stands
    // about 10 % above them; the statistical spread of these sums is 0.5 %.
    const double bump = sum(c, 366, 376) / 11;                       // 183 - 188 keV
    const double sides = (sum(c, 340, 355) + sum(c, 385, 400)) / 32;  // 170 - 177.5, 192.5 - 200 keV
    EXPECT_GT(bump, 1.05 * sides);
}

TEST_F(SimulationRun, TotalIsTheRequestedPhotonsForFactorsOneAndTen) {
    const int channels_with_counts = highest_reachable_channel(1, 2.2, 661.657);
    ParamsFile p = single_line();
    p.photons = "100000";
    for (const char* factor : {"1\n\n", "10\n\n"}) {
        ASSERT_EQ(run(p, factor).status, 0);
        const sim_test::PlainSpectrum s = spectrum();
        const long long total = std::accumulate(s.counts.begin(), s.counts.end(), 0LL);
        EXPECT_NEAR(total, 100000, rounding_tolerance(channels_with_counts)) << factor;
    }
}

TEST_F(SimulationRun, EveryDetectorTypeRuns) {
    const struct {
        const char* type;
        int type_number;
        const char* diameter;
        float fwhm;
        const char* header;
    } cases[] = {{"1", 1, "3.5", 2.2f, "  4096   2.0"},
                 {"2", 2, "3", 8.0f, "  4096  52.9"},
                 {"3", 3, "2", 12.0f, "  4096  79.3"}};
    for (const auto& c : cases) {
        ParamsFile p;
        p.type = c.type;
        p.diameter = c.diameter;
        p.fwhm = std::to_string(c.fwhm);
        p.photons = "100000";
        ASSERT_EQ(run(p).status, 0) << c.type;
        const std::string file = folder_.read("SPECTRA/TEST.STH");
        EXPECT_EQ(file.substr(0, file.find("\r\n")), c.header);
        const sim_test::PlainSpectrum s = spectrum();
        ASSERT_TRUE(s.ok);
        const int reachable = std::min(4096, highest_reachable_channel(c.type_number, c.fwhm, 1332.492));
        EXPECT_EQ(sum(s.counts, reachable + 1, 4096), 0.0) << c.type;
        EXPECT_NEAR(std::accumulate(s.counts.begin(), s.counts.end(), 0LL), 100000, rounding_tolerance(reachable))
            << c.type;
        EXPECT_TRUE(std::all_of(s.counts.begin(), s.counts.end(), [](std::int32_t n) { return n >= 0; }));
    }
}

TEST_F(SimulationRun, LinesBeyondTheRangeFillOnlyTheContinuum) {
    ParamsFile p;
    p.channels = "2048";  // up to 1024 keV: both Co-60 lines are beyond it
    p.photons = "20000";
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

// The photopeak lies where a curved calibration puts 661.66 keV: the root of
// -1500.125 + x + 0.00001 x^2 = 661.657, x = 2117.0 (the file's calibration
// line itself is checked with the writer).
TEST_F(SimulationRun, ThePhotopeakLiesWhereTheCalibrationPutsTheLine) {
    ParamsFile p = single_line();
    p.a = "-1500.125";
    p.b = "1";
    p.c = "0.00001";
    p.photons = "100000";
    ASSERT_EQ(run(p).status, 0);
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.a, -1500.125f);
    const double root = (-1.0 + std::sqrt(1.0 + 4.0 * 0.00001 * (661.657 + 1500.125))) / (2.0 * 0.00001);
    ASSERT_NEAR(root, 2117.0, 0.1);
    const int peak = static_cast<int>(std::max_element(s.counts.begin(), s.counts.end()) - s.counts.begin()) + 1;
    EXPECT_NEAR(peak, root, 1.5);
}

TEST_F(SimulationRun, FilesAreFoundWhereTheRoadPutsThem) {
    // params.dat in lower case, INTENS.DAT only in the DOS folder, no SPECTRA yet.
    ParamsFile p = single_line();
    p.photons = "20000";
    folder_.write("params.dat", p.text("\n"));
    std::ofstream(folder_.dos() / "INTENS.DAT", std::ios::binary) << sim_test::kTestIntensities;
    EXPECT_EQ(sim_test::run_in(folder_, "\n").status, 0);
    EXPECT_TRUE(spectrum().ok);
}

}  // namespace
