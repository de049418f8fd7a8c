#pragma once
// The numeric core's model evaluations as the fit command's screen code reads
// them: the fitted peaks and the background at one channel, with the program's
// shape setting applied.
#include <cstdint>
#include <functional>
#include <span>

#include "analysis/state/records.hpp"

namespace peaks {

// Peak parameters: three per peak (height, centroid as a window index, width),
// position p (1-based) at parameters[p - 1].
using PeakValues = std::span<const float>;

// The rounded sum of the peaks (of the asymmetric shape or not) at parameter
// positions first..last at window index x.
std::int32_t fitted_peaks_at(float x, PeakValues parameters, int first, int last, bool asymmetric);

// The background at a channel in whole counts: the step background when count
// is negative, else the polynomial of |count| coefficients.
std::int32_t background_at(std::int32_t channel, std::int16_t count, std::span<const float> coefficients);

// The background under a fit, as background_at reads it.
struct FitBackground {
    std::int16_t count = 0;
    std::span<const float> coefficients;
};

// The marks of a fit: its first `count` channels (low limit, the peaks'
// channels, high limit) and their start percentages.
struct FitMarks {
    std::span<const std::int16_t> channels;
    std::span<const std::int16_t> percents;
    std::int32_t count = 0;
};

// Where a fit's errors go: the 54 parameters' standard errors, and those of
// each peak's height x width, from the covariance the fit leaves.
struct FitErrors {
    std::span<float> parameters;
    std::span<float> height_width;
};

// The multiplet fit of the work spectrum over the marks with their start
// percentages, the background, the FWHM in channels and the improve flag, of
// the shape the records' fit settings give; the running step count is shown in
// the value box. parameters holds 54 values. On success fwhm_chi is CHI and the
// errors are filled; false when the fit failed (parameters then unusable,
// errors untouched).
bool fit_multiplet_over_work(const state::Records& records, FitMarks marks, FitBackground background,
                             std::span<float> parameters, FitErrors errors, float& fwhm_chi, bool improve);

// The multiplet fit as the fit command calls it: fit_multiplet_over_work, or a
// stand-in that watches what each fit is handed.
using MultipletFit =
    std::function<bool(const state::Records& records, FitMarks marks, FitBackground background,
                       std::span<float> parameters, FitErrors errors, float& fwhm_chi, bool improve)>;

}  // namespace peaks
