#pragma once
// The sums of a peak integration over channels low..high: gross counts, the
// background under them, the net area with its error and the net-weighted
// centroid. Exact 64-bit integer sums, saturated into the 32-bit results; the
// centroid and its energy are 32-bit reals.
#include <cstdint>
#include <span>

namespace peaks {

struct EnergyCalibration {
    float a = 0.0f, b = 0.0f, c = 0.0f;  // E = a + b x + c x^2 keV
};

// The straight background through the counts at the two limits (each raised
// to 0 when negative): slope = (right - left) / (high - low) as a real
// division, intercept = left - low * slope.
struct LinearBackground {
    float intercept = 0.0f, slope = 0.0f;
};
LinearBackground linear_background_through(std::int32_t count_low, std::int32_t count_high,
                                           std::int32_t low, std::int32_t high);

struct IntegrationSums {
    std::int32_t gross = 0;
    std::int32_t background = 0;
    std::int32_t net = 0;        // gross - background
    std::int32_t error = 0;      // trunc(sqrt(gross + background)), 0 when that is not positive
    float centroid = 0.0f;       // channel
    std::int32_t centroid_channel = 0;  // trunc(centroid + 0.5), held at the 32-bit limits
    float energy = 0.0f;         // keV at the centroid
};

enum class IntegrationStatus { ok, bad_window };

struct Integration {
    IntegrationStatus status = IntegrationStatus::bad_window;
    IntegrationSums sums;
};

// counts[i] and background[i] belong to channel low + i; both spans hold the
// same number of channels (at least one). A net sum of 0 is taken as 1 for
// the centroid, so the centroid is then the plain first moment.
Integration integrate_counts(std::span<const std::int32_t> counts,
                             std::span<const std::int32_t> background, std::int32_t low,
                             const EnergyCalibration& calibration);

}  // namespace peaks
