#pragma once
// The FWHM of a peak the user points at, made the reference FWHM: the screen
// part reads the clicked limits and stores reference_fwhm, the core fit
// measures the width.
#include <cstdint>
#include <span>

// Screen part. x: pixel column of the click; slot: display slot of that plot;
// channel: the channel clicked; spectrum: the spectrum shown there; low, high:
// the slot's window. Sets reference_fwhm to the fitted FWHM in keV, or 0.0
// when the limits were abandoned or the fit failed.
void fit_fwhm_peak(std::int16_t& x, std::int32_t& slot, std::int32_t& channel, std::int32_t& spectrum,
                   std::int16_t& low, std::int16_t& high);

// placeholder: fit_peak_fwhm (numeric core)
// One Gaussian over a straight-line background between the marks low < mid <
// high (mid the peak), counts[i] the counts of channel first + i.
enum class FwhmFitStatus { measured, equal_limits, fit_failed };
struct FwhmFitOptions {
    float kev_per_channel = 0.0f;  // B of the calibration
    bool asymmetric = false;       // the asymmetric peak shape
    bool fixed_width = false;      // the width kept at its start value
};
struct FwhmFitResult {
    FwhmFitStatus status = FwhmFitStatus::fit_failed;
    float fwhm_kev = 0.0f;
};
// Declared here until the numeric core declares it.
FwhmFitResult fit_peak_fwhm(std::span<const std::int32_t> counts, std::int32_t first, std::int16_t low,
                            std::int16_t mid, std::int16_t high, const FwhmFitOptions& options);
// end placeholder: fit_peak_fwhm
