/*
 * Works out the error figures of a fitted peak in double precision and narrows them only at the
 * end. Input that gives no usable error yields a fixed fallback value instead of a failure.
 */
#include "analysis/peaks/core/fit_record_errors.hpp"

#include <algorithm>
#include <cmath>

#include "devlib/util/numeric.hpp"

namespace peaks {

namespace {

constexpr float kCentroidErrorLow = 0.01f, kCentroidErrorHigh = 9.99f;

}  // namespace

float centroid_error_kev(float error_channels, float b, float c, float channel) {
    const double slope = static_cast<double>(b) + 2.0 * static_cast<double>(c) * static_cast<double>(channel);
    const double kev = std::fabs(static_cast<double>(error_channels) * slope);
    // Must come before the clamp, whose comparisons are all false for NaN and would let it
    // through.
    if (std::isnan(kev)) return kCentroidErrorLow;
    return static_cast<float>(std::clamp(kev, static_cast<double>(kCentroidErrorLow),
                                         static_cast<double>(kCentroidErrorHigh)));
}

double height_width_standard_error(std::span<const double> covariance, const PeakParameters& a, int k) {
    constexpr std::size_t n = fit_matrix_dimension;
    if (k < 0 || k >= max_fit_peaks) return 0.0;
    const std::size_t h = 3 * static_cast<std::size_t>(k), w = h + 2;
    // The width's own variance has the highest index read below, so this one test covers all three
    // elements; for k = 1, h is 3 and w is 5.
    if (covariance.size() < w * n + w + 1) return 0.0;
    const double height = a.height(k), width = a.width(k);
    // Area = width * height: var = w^2 var(H) + H^2 var(w) + 2 H w cov(H, w).
    const double variance = width * width * covariance[h * n + h] + height * height * covariance[w * n + w] +
                            2.0 * height * width * covariance[w * n + h];
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

std::int32_t recorded_area_error(std::int32_t net_area, std::int32_t background_area, double area_standard_error,
                                 int peaks_in_fit) {
    // Added as doubles, since two large 32-bit areas could overflow an integer sum.
    const double sum = static_cast<double>(net_area) + background_area;
    const std::int32_t counting = sum > 0.0 ? saturate_to_int32(std::sqrt(sum)) : 1;
    if (peaks_in_fit <= 1) return counting;
    // Net 900 and background 700 give 40 from counting; a standard error of 55.7 raises that to 55
    // in a shared fit.
    return std::max(counting, saturate_to_int32(area_standard_error));
}

}  // namespace peaks
