// The uncertainties of a fitted peak's report record, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/peaks/core/fit_record_errors.hpp"

using namespace peaks;

namespace {

TEST(FitRecordErrorValues, CentroidErrorInKevAtTheSlopeOfTheCentroid) {
    struct Case {
        float error, b, c, channel, kev;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The size is |error x (b + 2 c x)|: the second case gives 0.1 x (0.5 + 2 x 0.001 x 1000) =
    // 0.25. The last three pin the limits: 0.00005 keV is raised to 0.01, 20 keV is cut to 9.99,
    // and a NaN error comes out as 0.01.
    for (const Case& k : {Case{0.1f, 2.0f, 0.0f, 100.0f, 0.2f}, Case{0.1f, 0.5f, 1.0e-3f, 1000.0f, 0.25f},
                          Case{-0.1f, -2.0f, 0.0f, 100.0f, 0.2f},  // a falling calibration: still a size
                          Case{1.0e-4f, 0.5f, 0.0f, 10.0f, 0.01f}, Case{20.0f, 1.0f, 0.0f, 10.0f, 9.99f},
                          Case{nan, 1.0f, 0.0f, 10.0f, 0.01f}}) {
        EXPECT_NEAR(centroid_error_kev(k.error, k.b, k.c, k.channel), k.kev, 1e-6)
            << k.error << " ch, B " << k.b << ", C " << k.c << " at " << k.channel;
    }
}

TEST(FitRecordErrorValues, AreaErrorOfAMultipletIsTheLargerOfCountingAndCovariance) {
    // The covariance's 400.7 beats the counting error of 110 and is truncated, not rounded.
    EXPECT_EQ(recorded_area_error(10000, 2100, 400.7, 2), 400);
    EXPECT_EQ(recorded_area_error(10000, 2100, 50.0, 2), 110);  // sqrt(12100)
    EXPECT_EQ(recorded_area_error(10000, 2100, 400.7, 1), 110);  // a lone peak counts
    // With no counts and no covariance the error is still 1, not 0.
    EXPECT_EQ(recorded_area_error(0, 0, 0.0, 3), 1);
    // Area plus background is -40 here, which has no square root, so the covariance decides: 7.5
    // becomes 7.
    EXPECT_EQ(recorded_area_error(-50, 10, 7.5, 2), 7);
    EXPECT_EQ(recorded_area_error(100, 0, 1.0e12, 2), std::numeric_limits<std::int32_t>::max());
}

TEST(FitRecordErrorValues, HeightWidthErrorFromVariancesAndCovariance) {
    PeakParameters a;
    a.height(1) = 100.0f;
    a.width(1) = 4.0f;
    std::array<double, fit_matrix_dimension * fit_matrix_dimension> cov{};
    // Rows 3 and 5 belong to the height and width at index 1.
    constexpr std::size_t n = fit_matrix_dimension, h = 3, w = 5;
    cov[h * n + h] = 9.0;    // var H
    cov[w * n + w] = 0.01;   // var w
    cov[w * n + h] = cov[h * n + w] = -0.2;
    // 16 * 9 + 10^4 * 0.01 + 2 * 400 * (-0.2) = 84
    EXPECT_NEAR(height_width_standard_error(cov, a, 1), std::sqrt(84.0), 1e-9);
    EXPECT_EQ(height_width_standard_error(cov, a, 0), 0.0);  // no variance held for peak 1
    EXPECT_EQ(height_width_standard_error(cov, a, max_fit_peaks), 0.0);
}

}  // namespace
