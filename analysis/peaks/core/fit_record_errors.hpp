#pragma once
// The uncertainties a fitted peak's report record carries: the centroid's in
// keV and the net area's, which for peaks that share counts with their
// neighbours must come from the fit's covariance, not from counting alone.
#include <cstdint>
#include <span>

#include "analysis/peaks/core/multiplet_fit.hpp"

namespace peaks {

// The centroid's standard error in keV: the error in channels times the slope
// b + 2 c x of the calibration at the centroid channel x, held at 0.01 .. 9.99
// (a NaN error gives the lower limit).
float centroid_error_kev(float error_channels, float b, float c, float channel);

// Standard error of the product height x width of peak k (0-based) from the
// covariance matrix a successful fit leaves (column-major, leading dimension
// fit_matrix_dimension): the variances of both and their covariance.
// 0 when the matrix does not hold the peak or gives no real error.
double height_width_standard_error(std::span<const double> covariance, const PeakParameters& a, int k);

// The area error a record writes: the counting estimate INT(sqrt(net +
// background)) (1 when that sum is not above 0); for a peak fitted together
// with others the larger of that and the standard error of the area,
// truncated and held in 32 bits. A lone peak's standard error is about the
// counting estimate, so it keeps that.
std::int32_t recorded_area_error(std::int32_t net_area, std::int32_t background_area, double area_standard_error,
                                 int peaks_in_fit);

}  // namespace peaks
