/*
 * Checks how an energy becomes a channel and how the counts of a line are spread by the detector's
 * resolution. The channel functions take A - E as their first argument and round the root x of E =
 * A + B x + C x^2. For the spreading, a table built from a line shape histogram supplies values T
 * near 0.5, and a count lands 20 widths times (2T - 1) away from its line's energy. Spectra and
 * table are used from index 1, the table must be built before smear_line_events runs, and the
 * generator gets a fixed seed so that the draws repeat.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <sstream>

#include "simulator/channel_mapping.hpp"
#include "simulator/simulation_stop.hpp"
#include "simulator/smearing.hpp"
#include "sim_test_support.hpp"

namespace {

using sim::DetectorType;

// The result is x + 0.5 truncated towards zero, not floored: 662.2 keV gives 1324.9 and so 1324,
// 662.3 keV gives 1325.1 and so 1325. Below zero this matters, as -100 keV gives -199.5 and so
// -199.
TEST(ChannelForEnergy, Rounding) {
    const struct {
        float energy, a, b, c;
        std::int32_t channel;
    } cases[] = {
        {662.0f, 0.0f, 0.5f, 0.0f, 1324},  {662.2f, 0.0f, 0.5f, 0.0f, 1324}, {662.3f, 0.0f, 0.5f, 0.0f, 1325},
        {661.66f, 0.0f, 0.5f, 0.0f, 1323}, {10.0f, 10.0f, 1.0f, 0.0f, 0},    {-100.0f, 0.0f, 0.5f, 0.0f, -199},
        // E = 0.5 x + 0.0001 x^2 at x = 1000 is 600 keV
        {600.0f, 0.0f, 0.5f, 0.0001f, 1000},
        // far beyond any spectrum: saturates instead of overflowing
        {1e30f, 0.0f, 0.5f, 0.0f, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::compute_channel_for_energy(c.a - c.energy, c.b, c.c), c.channel) << c.energy;
}

// The discriminant B^2 - 4(A - E)C decides: at -600 keV it is 0.25 - 0.24 = 0.01 and a root
// exists, at -700 keV it is 0.25 - 0.28 = -0.03.
TEST(ChannelForEnergy, NoRealRootStops) {
    // With C > 0 the parabola never falls below A - B^2/(4C) = -625 keV.
    EXPECT_NO_THROW(sim::compute_channel_for_energy(0.0f - (-600.0f), 0.5f, 0.0001f));
    try {
        sim::compute_channel_for_energy(0.0f - (-700.0f), 0.5f, 0.0001f);
        ADD_FAILURE() << "no stop";
    } catch (const sim::SimulationStop& stop) {
        EXPECT_EQ(stop.message, " WRONG CALIBRATION PARAMETERS");
    }
    // The same input through the variant that reports a missing root by its return value instead
    // of throwing.
    EXPECT_EQ(sim::channel_or_no_root(700.0f, 0.5f, 0.0001f), sim::kNoChannel);
}

TEST(GaussianTable, BuiltFromTheHistogram) {
    EXPECT_EQ(std::accumulate(sim::kLineShapeHistogram.begin(), sim::kLineShapeHistogram.end(), 0), 27186);
    auto table = std::make_unique<sim::GaussianTable>();
    std::ostringstream console;
    sim::build_gaussian_table(*table, console);
    EXPECT_EQ(console.str(), " PLEASE WAIT\n");
    ASSERT_EQ(table->count, 27186);
    double sum = 0, squares = 0;
    float lowest = 1, highest = 0;
    for (int i = 1; i <= table->count; ++i) {
        const float v = table->values[i];
        sum += v;
        squares += double(v) * v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        if (i > 1) {
            EXPECT_LE(table->values[i - 1], v);
        }
    }
    const double mean = sum / table->count;
    EXPECT_NEAR(mean, 0.50010, 0.00001);
    EXPECT_NEAR(std::sqrt(squares / table->count - mean * mean), 0.011139, 0.000002);
    EXPECT_NEAR(lowest, 0.410, 0.0005);
    EXPECT_NEAR(highest, 0.549, 0.001);
    EXPECT_FLOAT_EQ(table->values[1], 0.410f);  // bin 10, its single entry
}

// At 1332.5 keV the germanium factor 0.00035646 E + 0.525 is 1, so the width equals the resolution
// entered.
TEST(SmearingWidth, PerDetector) {
    EXPECT_NEAR(sim::smearing_width(DetectorType::ge, 1332.5f, 2.2f), 2.2f, 1e-4f);
    EXPECT_NEAR(sim::smearing_width(DetectorType::baf2, 100.0f, 12.0f), 7.0f - 6.25f + 33.2f, 1e-4f);
    EXPECT_NEAR(sim::smearing_width(DetectorType::baf2, 300.0f, 12.0f), 21.0f + 33.2f, 1e-4f);
    // NaI(Tl): about the FWHM percentage of 661.7 keV, in keV, over 8 ... at 661.7 keV
    const double e = 661.7;
    const double poly = 0.10120828 * e - 0.3367e-4 * e * e - 0.435232e-8 * e * e * e + 0.3832487e-11 * e * e * e * e +
                        6.38526;
    // At a resolution of 8 the polynomial is expected unscaled, about 58.1 keV.
    EXPECT_NEAR(sim::smearing_width(DetectorType::nai, 661.7f, 8.0f), poly, 1e-3);
}

struct SmearFixture {
    sim::SimSpectra spectra;
    std::unique_ptr<sim::GaussianTable> table = std::make_unique<sim::GaussianTable>();
    sim::RandomGenerator random;
    SmearFixture(int nchan) {
        spectra.clear(nchan);
        std::ostringstream console;
        sim::build_gaussian_table(*table, console);
        random.seed(5);
    }
};

TEST(SmearLineEvents, CountsStayInsideTheSpreadAndTheSpectrum) {
    SmearFixture f(4096);
    const sim::Calibration cal{0.0f, 0.5f, 0.0f};
    const float e = 662.0f;  // channel 1324
    sim::smear_line_events(e, 1324, cal, 100000, DetectorType::ge, 2.2f, *f.table, f.random, f.spectra);
    // The shape's values T lie in [0.410, 0.550): it reaches further down than up.
    const double spread = 20.0 * sim_test::expected_smearing_width(1, e, 2.2);
    // T = 0.410 lies 20 * 0.18 = 3.6 widths below the line, T = 0.550 two widths above it. Plain
    // truncation here and the added 1.0 below widen the window by up to a channel, so rounding
    // cannot put a valid count outside it.
    const int lowest = static_cast<int>((e + spread * (2.0 * sim_test::kShapeLowestT - 1.0)) / 0.5);
    const int highest = static_cast<int>((e + spread * (2.0 * sim_test::kShapeHighestT - 1.0)) / 0.5 + 1.0);
    long long total = 0;
    for (int i = 1; i <= 4096; ++i) {
        total += f.spectra.sim[i];
        if (i < lowest || i > highest) {
            EXPECT_EQ(f.spectra.sim[i], 0) << i;
        }
    }
    EXPECT_EQ(total, 100000);
    EXPECT_GT(f.spectra.sim[1324], f.spectra.sim[1320]);
}

// From 0.5 keV a draw that goes down by more than 0.25 keV rounds below channel 1, and with a
// width near 1.2 keV many do. The total must still be 1000, so no count may be dropped.
TEST(SmearLineEvents, CountsAtTheEndArePushedInward) {
    SmearFixture f(512);
    const sim::Calibration cal{0.0f, 0.5f, 0.0f};
    sim::smear_line_events(0.5f, 1, cal, 1000, DetectorType::ge, 2.2f, *f.table, f.random,
                           f.spectra);
    EXPECT_EQ(std::accumulate(f.spectra.sim.begin(), f.spectra.sim.end(), 0), 1000);
}

TEST(SmearLineEvents, ACountThatAlwaysMissesStaysInItsChannel) {
    // A resolution so wide that almost no draw lands inside 512 channels of 0.5 keV.
    SmearFixture f(512);
    const sim::Calibration cal{0.0f, 0.5f, 0.0f};
    // The width is about 5.7 million keV, so only a T within roughly 0.0000006 of 0.5 stays in
    // range. The drawing has to give up at some point and leave the count in channel 256.
    sim::smear_line_events(128.0f, 256, cal, 20, DetectorType::ge, 1e7f, *f.table, f.random,
                           f.spectra);
    EXPECT_EQ(f.spectra.sim[256], 20);
    EXPECT_EQ(std::accumulate(f.spectra.sim.begin(), f.spectra.sim.end(), 0), 20);
}

// A channel of one count keeps it; channels of two counts are spread: with
// a sigma of about 5 channels (FWHM 10 keV) few counts stay where they were.
TEST(SmearSpectrum, SingleCountsStayAndPairsAreSpread) {
    sim::SimulationParameters p;
    p.channel_count = 512;
    p.fwhm = 10.0f;
    sim::SimSpectra spectra;
    spectra.clear(512);
    for (int i = 100; i <= 400; i += 20) {
        spectra.line[i] = 1;
        spectra.line[i + 10] = 2;
    }
    sim::RandomGenerator random;
    random.seed(5);
    std::ostringstream console;
    sim::smear_spectrum(p, random, spectra, console);
    // The second line is the one build_gaussian_table prints, so no table has to be prepared for
    // this call.
    EXPECT_EQ(console.str(), " START GAUSSIAN PROCEDURE\n PLEASE WAIT\n");
    int paired = 0, stayed = 0;
    for (int i = 100; i <= 400; i += 20) {
        // At least 1 rather than exactly 1, because a count spread from a pair ten channels away
        // may land here too.
        EXPECT_GE(spectra.sim[i], 1) << "the single count of channel " << i;
        paired += 2;
        // Capped at the pair's own 2 counts, so that strays from other pairs cannot inflate the
        // number. With 16 pairs the limit below is 32 / 4 = 8.
        stayed += std::min(spectra.sim[i + 10], 2);
    }
    EXPECT_LT(stayed, paired / 4) << "counts of two-count channels left unsmeared";
    EXPECT_EQ(std::accumulate(spectra.sim.begin(), spectra.sim.end(), 0), 16 * 3);
}

}  // namespace
