// Stands in for the FWHM measurement until it is built: every fit fails, so
// the FWHM entry keeps the reference FWHM it had. Delete this file with the
// real one.
#include "analysis/peaks/fwhm_peak_fit.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: fit_fwhm_peak
void fit_fwhm_peak(std::int16_t&, std::int32_t&, std::int32_t&, std::int32_t&, std::int16_t&, std::int16_t&) {
    reference_fwhm = 0.0f;
}
// end placeholder: fit_fwhm_peak

// placeholder: fit_peak_fwhm
FwhmFitResult fit_peak_fwhm(std::span<const std::int32_t>, std::int32_t, std::int16_t, std::int16_t,
                            std::int16_t, const FwhmFitOptions&) {
    return {};
}
// end placeholder: fit_peak_fwhm
