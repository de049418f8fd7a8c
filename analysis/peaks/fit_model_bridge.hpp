#pragma once
// The numeric core's model evaluations as the fit command's screen code reads
// them: the fitted peaks and the background at one channel, with the program's
// shape setting applied.
#include <cstdint>
#include <span>

// Peak parameters: three per peak (height, centroid as a window index, width),
// position p (1-based) at parameters[p - 1].
using PeakValues = std::span<const float>;

// The rounded sum of the peaks at parameter positions first..last at window
// index x.
std::int32_t fitted_peaks_at(float x, PeakValues parameters, int first, int last);

// The background at a channel in whole counts: the step background when count
// is negative, else the polynomial of |count| coefficients.
std::int32_t background_at(std::int32_t channel, std::int16_t count, std::span<const float> coefficients);
