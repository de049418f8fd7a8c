// The calibration from two or three known peaks: line, parabola, order,
// duplicates and results that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/specfiles/recalibration.hpp"

namespace {

using specfiles::CalibrationFit;
using specfiles::CalibrationPoints;

// Pairs are channel first, then energy. At most three fit, as the arrays are indexed without a
// bounds check.
CalibrationPoints points(std::initializer_list<std::pair<float, float>> channel_energy) {
    CalibrationPoints p;
    for (const auto& [channel, energy] : channel_energy) {
        p.channel[static_cast<std::size_t>(p.count)] = channel;
        p.energy[static_cast<std::size_t>(p.count)] = energy;
        ++p.count;
    }
    return p;
}

TEST(FitEnergyCalibration, TwoPointsGiveTheLine) {
    auto p = points({{100.0f, 122.0f}, {500.0f, 662.0f}});
    // Starts from nines so that the zero expected in C must have been written by the fit.
    specfiles::Calibration c{9.0f, 9.0f, 9.0f};
    ASSERT_EQ(specfiles::fit_energy_calibration(p, c), CalibrationFit::fitted);
    EXPECT_FLOAT_EQ(c.b, 1.35f);  // (662 - 122) / (500 - 100)
    EXPECT_FLOAT_EQ(c.a, -13.0f); // 122 - 1.35 * 100
    EXPECT_EQ(c.c, 0.0f);
    EXPECT_EQ(p.count, 2);
}

TEST(FitEnergyCalibration, ThreePointsOnAParabolaInEveryOrder) {
    // E = 10 + 0.5 x + 1e-4 x^2 at x = 100, 1000, 2000.
    const auto energy = [](double x) { return 10.0 + 0.5 * x + 1e-4 * x * x; };
    std::array<float, 3> xs = {100.0f, 1000.0f, 2000.0f};
    // next_permutation goes through all six orders only when it starts from the ascending one.
    std::sort(xs.begin(), xs.end());
    bool first = true;
    specfiles::Calibration reference;
    do {
        auto p = points({{xs[0], static_cast<float>(energy(xs[0]))},
                         {xs[1], static_cast<float>(energy(xs[1]))},
                         {xs[2], static_cast<float>(energy(xs[2]))}});
        specfiles::Calibration c;
        ASSERT_EQ(specfiles::fit_energy_calibration(p, c), CalibrationFit::fitted);
        // The tolerances allow for energies rounded to float: near 1410 keV, the energy at channel
        // 2000, neighbouring floats are about 1.2e-4 apart.
        EXPECT_NEAR(c.a, 10.0f, 2e-3f);
        EXPECT_NEAR(c.b, 0.5f, 1e-5f);
        EXPECT_NEAR(c.c, 1e-4f, 1e-8f);
        EXPECT_EQ(p.channel, (std::array<float, 3>{100.0f, 1000.0f, 2000.0f}));  // sorted on return
        if (first) reference = c;
        // Exact equality can be asked for because the points are sorted before the fit, so each
        // order leads to the same arithmetic.
        EXPECT_EQ(c, reference) << xs[0] << " " << xs[1] << " " << xs[2];
        first = false;
    } while (std::next_permutation(xs.begin(), xs.end()));
}

TEST(FitEnergyCalibration, DuplicatesAreDroppedUntilAllPointsDiffer) {
    struct Case {
        const char* what;
        CalibrationPoints p;
        CalibrationFit fit;
        int kept;
    };
    // In the fourth case the energies are 122, 244 and 122: the third point is dropped because of
    // the first, though its neighbour differs, and a line through the other two remains. In the
    // last case one of the two equal points goes.
    const Case cases[] = {
        {"two at one channel", points({{100.0f, 122.0f}, {100.0f, 130.0f}}), CalibrationFit::too_few, 1},
        {"three at one channel", points({{100.0f, 122.0f}, {100.0f, 130.0f}, {100.0f, 140.0f}}),
         CalibrationFit::too_few, 1},
        {"three of one energy", points({{100.0f, 122.0f}, {200.0f, 122.0f}, {300.0f, 122.0f}}),
         CalibrationFit::too_few, 1},
        {"first and third share the energy", points({{100.0f, 122.0f}, {200.0f, 244.0f}, {300.0f, 122.0f}}),
         CalibrationFit::fitted, 2},
        {"a repeated point and a good one", points({{500.0f, 662.0f}, {100.0f, 122.0f}, {100.0f, 122.0f}}),
         CalibrationFit::fitted, 2},
    };
    // Copied for each round, because the fit sorts and shortens the points it is given.
    for (Case c : cases) {
        specfiles::Calibration cal{7.0f, 7.0f, 7.0f};
        EXPECT_EQ(specfiles::fit_energy_calibration(c.p, cal), c.fit) << c.what;
        EXPECT_EQ(c.p.count, c.kept) << c.what;
        EXPECT_TRUE(std::isfinite(cal.a) && std::isfinite(cal.b) && std::isfinite(cal.c)) << c.what;
        // Without a fit, the sevens must still be there.
        if (c.fit != CalibrationFit::fitted) {
            EXPECT_EQ(cal, (specfiles::Calibration{7.0f, 7.0f, 7.0f})) << c.what;
        }
    }
}

TEST(FitEnergyCalibration, NoPositiveSlopeIsRefused) {
    // The falling pair has a slope of (122 - 662) / 400 = -1.35. The parabola through the last
    // three points needs C = -4.5e38 and B = 7.5e38, both beyond the largest float of about
    // 3.4e38, although each energy by itself is finite.
    const CalibrationPoints cases[] = {
        points({{100.0f, 662.0f}, {500.0f, 122.0f}}),                       // falling
        points({{100.0f, 122.0f}, {500.0f, std::nanf("")}}),                // not a number
        points({{0.0f, 10.0f}, {1.0f, 3.0e38f}, {2.0f, -3.0e38f}}),         // overflows
    };
    for (CalibrationPoints p : cases) {
        specfiles::Calibration cal{7.0f, 7.0f, 7.0f};
        EXPECT_EQ(specfiles::fit_energy_calibration(p, cal), CalibrationFit::refused);
        // A refusal must leave the caller's calibration untouched, not half overwritten.
        EXPECT_EQ(cal, (specfiles::Calibration{7.0f, 7.0f, 7.0f}));
    }
}

}  // namespace
