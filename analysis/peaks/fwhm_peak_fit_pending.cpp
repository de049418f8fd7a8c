// Stands in for the peak fit until it is built: every fit fails, so the FWHM
// entry keeps the reference FWHM it had. Delete this file with the real one.
#include "analysis/state/records.hpp"
#include "analysis/peaks/fwhm_peak_fit.hpp"

void fit_fwhm_peak(std::int16_t&, std::int32_t&, std::int32_t&, std::int32_t&, std::int16_t&, std::int16_t&) {
    reference_fwhm = 0.0f;
}
