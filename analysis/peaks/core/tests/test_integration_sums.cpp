/*
 * Runs small hand-made windows through the straight-line background and the integration, and
 * compares the sums with values worked out beside them. Counts and background go in as two spans
 * of equal length, and the channel passed with them belongs to their first element. The worked
 * example's tests share one set of counts, while the others build their own to reach the limits: a
 * zero net sum, a negative variance, mismatched spans and sums beyond 32 bits.
 */
#include "analysis/peaks/core/integration_sums.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The integration's worked example: channels 100..110, 50 counts at 100 and 30
// at 110, a peak between.
constexpr std::int32_t kLow = 100;
// Element i is channel kLow + i here and in kLine, so both lists must keep the same length.
const std::vector<std::int32_t> kCounts = {50, 61, 75, 130, 260, 410, 270, 120, 70, 44, 30};
// The straight line through the ends, channel by channel: 50, 48, ..., 30.
const std::vector<std::int32_t> kLine = {50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30};

TEST(LinearBackground, ThroughTheLimitsOfTheWorkedExample) {
    // Slope (30 - 50) / (110 - 100) = -2; the intercept is the line's value at channel 0, 50 + 2 x
    // 100 = 250.
    const peaks::LinearBackground line = peaks::linear_background_through(50, 30, 100, 110);
    EXPECT_FLOAT_EQ(line.slope, -2.0f);
    EXPECT_FLOAT_EQ(line.intercept, 250.0f);
}

TEST(LinearBackground, SlopeIsARealDivisionAndNegativeEndsCountAsZero) {
    // 7 counts over 2 channels: an integer division would give a slope of 3.
    EXPECT_FLOAT_EQ(peaks::linear_background_through(0, 7, 10, 12).slope, 3.5f);
    // The end of -5 is taken as 0, so the slope is (10 - 0) / 10 = 1 and the intercept 0 - 1 x 1 =
    // -1; the raw end would give a slope of 1.5.
    const peaks::LinearBackground raised = peaks::linear_background_through(-5, 10, 1, 11);
    EXPECT_FLOAT_EQ(raised.slope, 1.0f);
    EXPECT_FLOAT_EQ(raised.intercept, -1.0f);
}

TEST(IntegrateCounts, WorkedExampleWithTheLinearBackground) {
    const peaks::EnergyCalibration calibration{1.5f, 0.5f, 0.0f};
    const peaks::Integration result = peaks::integrate_counts(kCounts, kLine, kLow, calibration);
    ASSERT_EQ(result.status, peaks::IntegrationStatus::ok);
    long long gross = 0;
    double moment = 0.0, net = 0.0;
    for (std::size_t i = 0; i < kCounts.size(); ++i) {
        gross += kCounts[i];
        // Positions count from 1 in the moment, which is why the centroid below adds kLow - 1.
        // Here 6507 / 1080 = 6.025 gives channel 105.025.
        moment += static_cast<double>(kCounts[i] - kLine[i]) * static_cast<double>(i + 1);
        net += kCounts[i] - kLine[i];
    }
    EXPECT_EQ(result.sums.gross, gross);
    EXPECT_EQ(result.sums.background, 440);
    EXPECT_EQ(result.sums.net, gross - 440);
    // The variance is gross plus background, 1520 + 440 = 1960, and its root 44.27 is truncated to
    // 44.
    EXPECT_EQ(result.sums.error, static_cast<std::int32_t>(std::sqrt(static_cast<double>(gross + 440))));
    const double centroid = moment / net + kLow - 1;
    EXPECT_NEAR(result.sums.centroid, centroid, 1e-4);
    EXPECT_EQ(result.sums.centroid_channel, static_cast<std::int32_t>(centroid + 0.5));
    EXPECT_NEAR(result.sums.energy, 1.5 + 0.5 * centroid, 1e-3);
}

TEST(IntegrateCounts, NoBackgroundGivesNetEqualToGross) {
    const std::vector<std::int32_t> none(kCounts.size(), 0);
    const peaks::Integration result = peaks::integrate_counts(kCounts, none, kLow, {});
    long long gross = 0;
    for (std::int32_t v : kCounts) gross += v;
    EXPECT_EQ(result.sums.net, gross);
    EXPECT_EQ(result.sums.background, 0);
    EXPECT_EQ(result.sums.error, static_cast<std::int32_t>(std::sqrt(static_cast<double>(gross))));
}

TEST(IntegrateCounts, ZeroNetSumTakesTheFirstMomentAsCentroid) {
    // Net counts +5, -5, +5, -5 over channels 20..23: the net sum is 0 and is
    // taken as 1, so the centroid is 5*1 - 5*2 + 5*3 - 5*4 + 19 = 9.
    const std::vector<std::int32_t> counts = {15, 5, 15, 5};
    const std::vector<std::int32_t> flat = {10, 10, 10, 10};
    const peaks::Integration result = peaks::integrate_counts(counts, flat, 20, {});
    EXPECT_FLOAT_EQ(result.sums.centroid, 9.0f);
    // The 1 serves only as the divisor; the reported net stays 0.
    EXPECT_EQ(result.sums.net, 0);
}

TEST(IntegrateCounts, ZeroNetSumUnderALargeFirstMomentHoldsTheCentroidChannelAtTheLimit) {
    // One channel of -m x and m channels of +x after it: the net sum is
    // exactly 0, the first moment x (2 + ... + m+1) - m x = x m (m + 1) / 2,
    // some 4e10 and 1e11 channels: far beyond the 32-bit channels.
    struct Case {
        std::int32_t x;
        std::int32_t m;
    };
    for (const Case c : {Case{1 << 23, 100}, Case{20'200'000, 100}, Case{-(1 << 23), 100}}) {
        std::vector<std::int32_t> counts(static_cast<std::size_t>(c.m) + 1, c.x);
        // This must itself fit in 32 bits: the largest case is -100 x 20,200,000 = -2.02e9, just
        // inside the range.
        counts[0] = -c.m * c.x;
        const std::vector<std::int32_t> none(counts.size(), 0);
        const peaks::Integration result = peaks::integrate_counts(counts, none, 101, {0.0f, 1.0f, 0.0f});
        ASSERT_EQ(result.status, peaks::IntegrationStatus::ok);
        EXPECT_EQ(result.sums.net, 0) << c.x;
        const double moment = static_cast<double>(c.x) * c.m * (c.m + 1) / 2.0;
        // The tolerance grows with the moment, about 42,000 channels at 4.2e10.
        EXPECT_NEAR(result.sums.centroid, moment + 100.0, std::fabs(moment) * 1e-6) << c.x;
        EXPECT_EQ(result.sums.centroid_channel, c.x > 0 ? INT32_MAX : INT32_MIN) << c.x;
    }
}

TEST(IntegrateCounts, NegativeVarianceGivesZeroErrorAndMismatchedSpansFail) {
    const std::vector<std::int32_t> counts = {0, 0};
    const std::vector<std::int32_t> below = {-3, -3};
    // Gross 0 plus background -6 is a variance of -6, so the error is 0 instead of a NaN turned
    // into an integer.
    EXPECT_EQ(peaks::integrate_counts(counts, below, 1, {}).sums.error, 0);
    EXPECT_EQ(peaks::integrate_counts(counts, std::vector<std::int32_t>{1}, 1, {}).status,
              peaks::IntegrationStatus::bad_window);
    EXPECT_EQ(peaks::integrate_counts({}, {}, 1, {}).status, peaks::IntegrationStatus::bad_window);
}

TEST(IntegrateCounts, HugeCountsSaturateInsteadOfWrapping) {
    const std::vector<std::int32_t> counts(4, 2'000'000'000);
    const std::vector<std::int32_t> none(4, 0);
    const peaks::Integration result = peaks::integrate_counts(counts, none, 1, {});
    // The true sum is 8e9; wrapped into 32 bits it would read -589,934,592.
    EXPECT_EQ(result.sums.gross, 2'147'483'647);
    EXPECT_GT(result.sums.error, 0);
}

}  // namespace
