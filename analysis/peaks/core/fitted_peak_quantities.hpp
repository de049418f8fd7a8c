#pragma once
// What a fitted peak is reported by, derived once from its fitted height,
// centroid and width: the results table, the report record and the
// identification's results lines all show these same values.
#include <cstdint>

#include "analysis/peaks/core/integration_sums.hpp"

namespace peaks {

// The area of a fitted peak per unit of height x width: sqrt(pi), times 1.021
// for the shape with the low-energy tail.
float peak_area_factor(bool asymmetric_shape);

struct FittedPeakQuantities {
    float channel = 0.0f;     // the centroid: the window's first channel + centroid index - 1
    float energy_kev = 0.0f;  // a + b x + c x x at the centroid, summed left to right
    float fwhm_kev = 0.0f;    // w b 1.665109
    float area = 0.0f;        // w h times the area factor
};

// first_channel: the channel of the fitted window's index 1.
FittedPeakQuantities fitted_peak_quantities(float height, float centroid_index, float width,
                                            std::int32_t first_channel, const EnergyCalibration& calibration,
                                            float area_factor);

// The fit's standard errors of one peak: the centroid's in channels and that
// of the product height x width.
struct PeakFitErrors {
    float centroid_channels = 0.0f;
    double height_width = 0.0;
};

// The errors a peak's report record carries (see fit_record_errors.hpp): the
// centroid's in keV and the net area's, the latter from the counts under the
// peak and, in a multiplet, the fit's covariance.
struct FittedPeakErrors {
    float centroid_kev = 0.0f;
    std::int32_t area = 0;
};
FittedPeakErrors fitted_peak_errors(const FittedPeakQuantities& peak, const EnergyCalibration& calibration,
                                    float area_factor, const PeakFitErrors& errors, std::int32_t background_area,
                                    int peaks_in_fit);

}  // namespace peaks
