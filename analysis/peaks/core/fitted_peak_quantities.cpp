/*
 * Converts one peak's fitted height, centroid index and width into channel, energy, width in keV
 * and area, and the fit's errors into those of its report record. fitted_peak_errors reads the
 * channel and area already derived, so fitted_peak_quantities has to run first. Both need the same
 * area factor, or the area and its error are scaled differently.
 */
#include "analysis/peaks/core/fitted_peak_quantities.hpp"

#include "analysis/peaks/core/fit_record_errors.hpp"
#include "devlib/util/numeric.hpp"

namespace peaks {

namespace {

constexpr float kGaussArea = 1.7724539f, kTailAreaFactor = 1.021f;
constexpr float kFwhmPerWidth = 1.665109f;

}  // namespace

float peak_area_factor(bool asymmetric_shape) {
    return asymmetric_shape ? kGaussArea * kTailAreaFactor : kGaussArea;
}

FittedPeakQuantities fitted_peak_quantities(float height, float centroid_index, float width,
                                            std::int32_t first_channel, const EnergyCalibration& calibration,
                                            float area_factor) {
    FittedPeakQuantities peak;
    // Index 1 is the window's first channel itself: with first_channel 100, a centroid index of
    // 5.5 gives channel 104.5.
    const float x = static_cast<float>(first_channel) + centroid_index - 1.0f;
    peak.channel = x;
    peak.energy_kev = calibration.a + calibration.b * x + calibration.c * x * x;
    peak.fwhm_kev = width * calibration.b * kFwhmPerWidth;
    peak.area = width * height * area_factor;
    return peak;
}

FittedPeakErrors fitted_peak_errors(const FittedPeakQuantities& peak, const EnergyCalibration& calibration,
                                    float area_factor, const PeakFitErrors& errors, std::int32_t background_area,
                                    int peaks_in_fit) {
    FittedPeakErrors out;
    out.centroid_kev = centroid_error_kev(errors.centroid_channels, calibration.b, calibration.c, peak.channel);
    const double area_error = static_cast<double>(area_factor) * errors.height_width;
    out.area = recorded_area_error(saturate_to_int32(peak.area), background_area, area_error, peaks_in_fit);
    return out;
}

}  // namespace peaks
