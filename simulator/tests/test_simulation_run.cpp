#include <gtest/gtest.h>

#include <algorithm>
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

// The highest channel a count of a line can reach: the energy of the line's
// channel plus the widest swing of the line shape.
int highest_reachable_channel(DetectorType type, float fwhm, float energy) {
    const sim::Calibration cal{0.0f, 0.5f, 0.0f};
    const auto table = std::make_unique<sim::GaussianTable>();
    std::ostringstream ignored;
    sim::build_gaussian_table(*table, ignored);
    const float widest = *std::max_element(table->values.begin() + 1, table->values.begin() + table->count + 1);
    const float e = specfiles::channel_energy_nested_f32(cal, sim::compute_channel_for_energy(cal.a - energy, cal.b, cal.c));
    const float swing = 20.0f * sim::smearing_width(type, e, fwhm) * (2.0f * widest - 1.0f);
    return sim::compute_channel_for_energy(cal.a - (e + swing), cal.b, cal.c);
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
    const int upper = highest_reachable_channel(DetectorType::ge, 2.2f, 661.657f);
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
    const int channels_with_counts = highest_reachable_channel(DetectorType::ge, 2.2f, 661.657f);
    for (const char* factor : {"1\n\n", "10\n\n"}) {
        ASSERT_EQ(run(single_line(), factor).status, 0);
        const sim_test::PlainSpectrum s = spectrum();
        const long long total = std::accumulate(s.counts.begin(), s.counts.end(), 0LL);
        EXPECT_NEAR(total, 2000000, rounding_tolerance(channels_with_counts)) << factor;
    }
}

TEST_F(SimulationRun, EveryDetectorTypeRuns) {
    const struct {
        const char* type;
        DetectorType detector;
        const char* diameter;
        float fwhm;
        const char* header;
    } cases[] = {{"1", DetectorType::ge, "3.5", 2.2f, "  4096   2.0"},
                 {"2", DetectorType::nai, "3", 8.0f, "  4096  52.9"},
                 {"3", DetectorType::baf2, "2", 12.0f, "  4096  79.3"}};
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
        const int reachable = std::min(4096, highest_reachable_channel(c.detector, c.fwhm, 1332.492f));
        EXPECT_EQ(sum(s.counts, reachable + 1, 4096), 0.0) << c.type;
        EXPECT_NEAR(std::accumulate(s.counts.begin(), s.counts.end(), 0LL), 100000, rounding_tolerance(reachable))
            << c.type;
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

TEST_F(SimulationRun, ACalibrationWiderThanItsFieldComesBackExactly) {
    // A = -1500.125 keV is allowed for 4096 channels of 1 keV (down to -2048)
    // but does not fit twelve columns with seven decimals.
    ParamsFile p = single_line();
    p.a = "-1500.125";
    p.b = "1";
    p.c = "0.00001";
    p.photons = "100000";
    ASSERT_EQ(run(p).status, 0);
    const std::string file = folder_.read("SPECTRA/TEST.STH");
    const std::size_t second = file.find("\r\n") + 2;
    EXPECT_EQ(file.substr(second, file.find("\r\n", second) - second), " -1500.1250000   1.0000000   0.0000100");
    const sim_test::PlainSpectrum s = spectrum();
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.a, -1500.125f);
    EXPECT_EQ(s.b, 1.0f);
    EXPECT_EQ(s.c, 0.00001f);
    // The photopeak lies where the calibration puts 661.66 keV.
    const int peak = static_cast<int>(std::max_element(s.counts.begin(), s.counts.end()) - s.counts.begin()) + 1;
    EXPECT_NEAR(peak, sim::compute_channel_for_energy(-1500.125f - 661.657f, 1.0f, 0.00001f), 1);
}

TEST_F(SimulationRun, FilesAreFoundWhereTheRoadPutsThem) {
    // params.dat in lower case, INTENS.DAT only in the DOS folder, no SPECTRA yet.
    folder_.write("params.dat", single_line().text("\n"));
    std::ofstream(folder_.dos() / "INTENS.DAT", std::ios::binary) << sim_test::kTestIntensities;
    EXPECT_EQ(sim_test::run_in(folder_, "\n").status, 0);
    EXPECT_TRUE(spectrum().ok);
}

}  // namespace
