// The quantities derived from a fitted peak, as the table, the record and the
// identification's results show them.
#include <gtest/gtest.h>

#include "analysis/peaks/core/fitted_peak_quantities.hpp"

using namespace peaks;

namespace {

TEST(FittedPeakQuantities, CentroidEnergyWidthAndAreaOfOnePeak) {
    struct Case {
        bool tail;
        EnergyCalibration calibration;
        float channel, energy, fwhm, area;
    };
    // height 1000, centroid index 11, width 2 in a window whose index 1 is channel 100
    for (const Case& k : {Case{false, {1.0f, 0.5f, 0.0f}, 110.0f, 56.0f, 1.665109f, 3544.9078f},
                          Case{true, {1.0f, 0.5f, 0.0f}, 110.0f, 56.0f, 1.665109f, 3619.3509f},
                          Case{false, {0.0f, 1.0f, 1.0e-3f}, 110.0f, 122.1f, 3.330218f, 3544.9078f}}) {
        const FittedPeakQuantities peak =
            fitted_peak_quantities(1000.0f, 11.0f, 2.0f, 100, k.calibration, peak_area_factor(k.tail));
        EXPECT_FLOAT_EQ(peak.channel, k.channel);
        EXPECT_FLOAT_EQ(peak.energy_kev, k.energy);
        EXPECT_FLOAT_EQ(peak.fwhm_kev, k.fwhm);
        EXPECT_NEAR(peak.area, k.area, 0.01f) << "tail " << k.tail;
    }
}

TEST(FittedPeakQuantities, RecordErrorsTakeTheCalibrationSlopeAndTheMultipletsCovariance) {
    const EnergyCalibration calibration{0.0f, 0.5f, 1.0e-3f};
    const float factor = peak_area_factor(false);
    const FittedPeakQuantities peak = fitted_peak_quantities(1000.0f, 11.0f, 2.0f, 100, calibration, factor);
    // slope b + 2 c x = 0.72 keV per channel at channel 110
    const PeakFitErrors errors{0.1f, 300.0};
    const FittedPeakErrors alone = fitted_peak_errors(peak, calibration, factor, errors, 556, 1);
    EXPECT_NEAR(alone.centroid_kev, 0.072f, 1e-6f);
    EXPECT_EQ(alone.area, 64);  // INT(sqrt(3544 + 556)): counting only
    const FittedPeakErrors shared = fitted_peak_errors(peak, calibration, factor, errors, 556, 2);
    EXPECT_EQ(shared.area, 531);  // sqrt(pi) x 300 from the covariance
}

}  // namespace
