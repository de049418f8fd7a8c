/*
 * Checks the background models with numbers small enough to work out by hand. The polynomial tests
 * go from the power vector through the weighted fit to the rounded value at a channel; the step
 * tests build edges, levels and curvature from a few points and then read values across the step.
 * The last test runs both models through the common evaluator, where the coefficient count selects
 * the model.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/peaks/core/background_models.hpp"

using namespace peaks;

// The -7 filling shows which elements were written: four terms leave the last two alone, and one
// term writes only the leading 1.
TEST(PowerVector, PowersInSinglePrecisionAndOnlyTheFirstBelowTwo) {
    std::array<float, 6> v;
    v.fill(-7.0f);
    fill_power_vector(3.0f, v, 4);
    EXPECT_EQ(v, (std::array<float, 6>{1, 3, 9, 27, -7, -7}));
    v.fill(-7.0f);
    fill_power_vector(3.0f, v, 1);
    EXPECT_EQ(v, (std::array<float, 6>{1, -7, -7, -7, -7, -7}));
    fill_power_vector(1.1f, v, 6);
    float p = 1.0f;
    // The expected value also advances p, so each power must equal the previous one times 1.1f
    // exactly, in 32-bit steps.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(v[i], p = p * 1.1f) << i;
}

TEST(PolynomialBackground, LineThroughTwoPoints) {
    const std::vector<float> x = {100, 200}, y = {50, 150};
    const PolynomialFit fit = fit_polynomial_background(x, y, 2);
    ASSERT_EQ(fit.count, 2);
    EXPECT_NEAR(fit.coefficients[0], -50.0f, 1e-3);
    EXPECT_NEAR(fit.coefficients[1], 1.0f, 1e-6);
    // Coefficients beyond the requested count must be zero.
    for (int i = 2; i < 6; ++i) EXPECT_EQ(fit.coefficients[i], 0.0f);
    EXPECT_EQ(evaluate_polynomial_background(150, fit.coefficients, fit.count), 100);
}

TEST(PolynomialBackground, ZeroCountWeighsOne) {
    // Constant through (10, 0) and (20, 4): weights 1 and 1/4 give 1 / 1.25.
    const std::vector<float> x = {10, 20}, y = {0, 4};
    const PolynomialFit fit = fit_polynomial_background(x, y, 1);
    ASSERT_EQ(fit.count, 1);
    // An unweighted mean would be 2; the weighted one is (0 * 1 + 4 * 0.25) / 1.25 = 0.8.
    EXPECT_NEAR(fit.coefficients[0], 0.8f, 1e-6);
}

TEST(PolynomialBackground, ParabolaThroughThreePoints) {
    // 2 + 0.5 x + 0.01 x^2 at 10, 50, 90.
    const std::vector<float> x = {10, 50, 90}, y = {8, 52, 128};
    const PolynomialFit fit = fit_polynomial_background(x, y, 3);
    ASSERT_EQ(fit.count, 3);
    EXPECT_NEAR(fit.coefficients[0], 2.0f, 1e-3);
    EXPECT_NEAR(fit.coefficients[1], 0.5f, 1e-4);
    EXPECT_NEAR(fit.coefficients[2], 0.01f, 1e-6);
}

TEST(PolynomialBackground, FailuresGiveCountZero) {
    const std::vector<float> same_x = {5, 5}, y = {1, 1};
    EXPECT_EQ(fit_polynomial_background(same_x, y, 2).count, 0) << "singular";
    const std::vector<float> x = {5, 9};
    EXPECT_EQ(fit_polynomial_background(x, y, 3).count, 0) << "more coefficients than points";
    EXPECT_EQ(fit_polynomial_background(x, y, 0).count, 0);
    EXPECT_EQ(fit_polynomial_background(std::vector<float>(7, 1), std::vector<float>(7, 1), 7).count, 0);
}

TEST(PolynomialBackground, EvaluationRoundsWithSinglePrecision04999) {
    // The sum and 0.4999 are added as 32-bit floats, so 2.5001 reaches 3.
    struct Case {
        float c1;
        std::int32_t expected;
    };
    // The sum is cut toward zero after 0.4999 is added: 2.5 becomes 2.9999 and gives 2, -0.3
    // becomes 0.1999 and gives 0, -3.3 becomes -2.8001 and gives -2.
    for (const Case c : {Case{2.5001f, 3}, Case{2.5f, 2}, Case{-0.3f, 0}, Case{-3.3f, -2}, Case{7.0f, 7}}) {
        const std::array<float, 6> coef = {c.c1, 0, 0, 0, 0, 0};
        EXPECT_EQ(evaluate_polynomial_background(1, coef, 1), c.expected) << c.c1;
    }
    const std::array<float, 6> line = {0.5f, 1.0f, 0, 0, 0, 0};
    EXPECT_EQ(evaluate_polynomial_background(2, line, 2), 2) << "2.5 through the power vector";
    EXPECT_EQ(evaluate_polynomial_background(2, line, 0), 0) << "no background";
    const std::array<float, 6> huge = {1.0E20f, 0, 0, 0, 0, 0};
    // A value beyond 32 bits is held at the largest integer.
    EXPECT_EQ(evaluate_polynomial_background(1, huge, 1), std::numeric_limits<std::int32_t>::max());
}

TEST(StepBackground, EdgesFromFirstTwoPointsLevelsFromSortedPoints) {
    // The first two points, 220 and 180, set the edges in either order; the other two only add to
    // the levels. Both vectors come back sorted by x, with each y still beside its x.
    std::vector<float> x = {220, 180, 150, 260}, y = {40, 100, 120, 30};
    const StepFit fit = build_step_background(x, y);
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(x, (std::vector<float>{150, 180, 220, 260}));
    EXPECT_EQ(y, (std::vector<float>{120, 100, 40, 30}));
    const StepBackground& s = fit.step;
    EXPECT_EQ(s.x1, 180.0f);
    EXPECT_EQ(s.x2, 220.0f);
    EXPECT_EQ(s.xm, 200.0f);
    EXPECT_EQ(s.y_left, 110.0f);  // points at 150 and 180
    EXPECT_EQ(s.y_right, 35.0f);  // points at 220 and 260
    // Half the drop, (110 - 35) / 2 = 37.5, over the squared half width 20^2, so that the two arcs
    // meet at 72.5 in the middle.
    EXPECT_FLOAT_EQ(s.k, 37.5f / 400.0f);
    struct Case {
        std::int16_t channel;
        std::int32_t expected;
    };
    // 110 - k 10^2 = 100.625; (110 + 35) / 2 = 72.5; 35 + k 10^2 = 44.375.
    for (const Case c : {Case{100, 110}, Case{180, 110}, Case{190, 100}, Case{200, 72}, Case{210, 44},
                         Case{220, 35}, Case{300, 35}}) {
        EXPECT_EQ(evaluate_step_background(c.channel, s), c.expected) << c.channel;
        BackgroundCoefficients set{to_coefficients(s), step_background_count};
        EXPECT_EQ(evaluate_background(c.channel, set), c.expected) << c.channel;
    }
}

TEST(StepBackground, OddEdgeSumRaisesRightEdge) {
    // 180 + 221 is odd, so the right edge moves to 222 and the middle falls on the whole channel
    // 201.
    std::vector<float> x = {180, 221}, y = {50, 10};
    const StepFit fit = build_step_background(x, y);
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(fit.step.x2, 222.0f);
    EXPECT_EQ(fit.step.xm, 201.0f);
}

TEST(StepBackground, FailsWithoutADropOrAWidth) {
    // The left level must lie above the right one, so a rise and an equal level both fail.
    std::vector<float> x = {100, 200}, rising = {10, 50};
    EXPECT_FALSE(build_step_background(x, rising).ok);
    std::vector<float> level = {30, 30};
    EXPECT_FALSE(build_step_background(x, level).ok);
    std::vector<float> same = {150, 150}, y = {50, 10};
    EXPECT_FALSE(build_step_background(same, y).ok);
    std::vector<float> one = {150}, y1 = {5};
    EXPECT_FALSE(build_step_background(one, y1).ok);
}

TEST(BackgroundValues, ChannelRangeOfEitherModel) {
    const StepBackground step{180, 220, 200, 110, 35, 37.5f / 400.0f};
    // The length of the output sets the range: 23 values from channel 189 on end at 211, and
    // values[i] belongs to channel 189 + i.
    std::array<float, 23> values{};
    evaluate_background(step_background_count, to_coefficients(step), 189, values);
    EXPECT_EQ(values[0], 102.0f);  // 189: 110 - k 81 = 102.4
    EXPECT_EQ(values[1], 100.0f);
    EXPECT_EQ(values[11], 72.0f);
    EXPECT_EQ(values[21], 44.0f);
    EXPECT_EQ(values[22], 42.0f);  // 211: 35 + k 81 = 42.6

    const std::array<float, 2> line = {-50.0f, 1.0f};  // only the count's coefficients
    std::array<float, 3> at{};
    evaluate_background(2, line, 150, at);
    EXPECT_EQ(at, (std::array<float, 3>{100, 101, 102}));
    // The array still holds the line's values, so the zeros show that a count of 0 writes the
    // output rather than leaving it.
    evaluate_background(0, line, 150, at);
    EXPECT_EQ(at, (std::array<float, 3>{0, 0, 0}));
}
