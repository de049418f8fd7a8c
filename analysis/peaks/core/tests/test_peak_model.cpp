/*
 * Checks the peak model and the rounded sum of fitted peaks at single points, against formulas
 * written out in the test. The model returns a real value and fills the derivatives, while the sum
 * returns an integer for a chosen range of parameters. Both add the asymmetric tail only on
 * request, but they treat small values differently.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "analysis/peaks/core/multiplet_fit.hpp"

using namespace peaks;

TEST(PeakModel, DerivativesFromTheGaussianAloneTailInTheValue) {
    // One peak H 1000, c 20, w 4, at x = c - w and further out.
    const std::array<float, 3> a = {1000.0f, 20.0f, 4.0f};
    // At 16 the tail's two branches meet with value 1; at 8 the exponential branch gives e^-2; at
    // 23 the Gaussian branch applies.
    for (const float x : {16.0f, 8.0f, 23.0f}) {
        const double u = (x - 20.0) / 4.0;
        const double g = std::exp(-u * u);
        const double below = (20.0 - 4.0 - x) / 4.0;
        const double tail = below > 0 ? std::exp(-below) : std::exp(-below * below);
        for (const bool asymmetric : {false, true}) {
            std::array<float, 3> d{};
            const float y = evaluate_peak_model(x, a, 3, asymmetric, d);
            const double expected = 1000.0 * (g + (asymmetric ? 0.02 * tail : 0.0));
            // At x = 8 without the tail the peak gives 1000 e^-9 = 0.12, below one count, so the
            // value is 0 while the derivatives stay.
            EXPECT_NEAR(y, expected < 1.0 ? 0.0 : expected, 1e-3) << x << " " << asymmetric;
            EXPECT_NEAR(d[0], g, 1e-6);
            EXPECT_NEAR(d[1], 1000.0 * g * 2.0 * (x - 20.0) / 16.0, 1e-3);          // dG/dc
            EXPECT_NEAR(d[2], 1000.0 * g * 2.0 * u * u / 4.0, 1e-3);                // dG/dw
        }
    }
}

TEST(PeakModel, RunningTotalBelowOneIsZeroButTheFittedSumKeepsSmallTerms) {
    // Two peaks of 0.6 at the same place: the model drops each, the sum rounds 1.2.
    const std::array<float, 6> a = {0.6f, 10.0f, 2.0f, 0.6f, 10.0f, 2.0f};
    std::array<float, 6> d{};
    EXPECT_EQ(evaluate_peak_model(10.0f, a, 6, false, d), 0.0f);
    // 0.6 + 0.6 + 0.5 = 1.7, cut to 1.
    EXPECT_EQ(evaluate_fitted_sum(10.0f, a, 0, 6, false), 1);
    EXPECT_EQ(evaluate_fitted_sum(10.0f, a, 3, 6, false), 1) << "0.6 + 0.5 from the second peak on";
}

TEST(FittedSum, TailOnlyWithAsymmetricShapeAndRounding) {
    const std::array<float, 3> a = {1000.0f, 20.0f, 4.0f};
    struct Case {
        float x;
        bool asymmetric;
        std::int32_t expected;
    };
    // x = c - w: 1000 (e^-1 + 0.02) = 387.88; x = c - 3w: 1000 (e^-9 + 0.02 e^-2) = 2.83.
    for (const Case c : {Case{16, false, 368}, Case{16, true, 388}, Case{8, false, 0}, Case{8, true, 3},
                         Case{20, false, 1000}}) {
        EXPECT_EQ(evaluate_fitted_sum(c.x, a, 0, 3, c.asymmetric), c.expected) << c.x << " " << c.asymmetric;
    }
    const std::array<float, 3> huge = {1.0E9f, 20.0f, 4.0f};
    // Three peaks add to 3.0E9, beyond a 32-bit integer, so the sum stops at the largest value;
    // one alone still fits.
    const std::array<float, 9> three = {1.0E9f, 20.0f, 4.0f, 1.0E9f, 20.0f, 4.0f, 1.0E9f, 20.0f, 4.0f};
    EXPECT_EQ(evaluate_fitted_sum(20.0f, huge, 0, 3, false), 1000000000);
    EXPECT_EQ(evaluate_fitted_sum(20.0f, three, 0, 9, false), std::numeric_limits<std::int32_t>::max());
}
