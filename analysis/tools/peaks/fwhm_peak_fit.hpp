#pragma once
// The FWHM of a peak the user points at, made the reference FWHM: this screen
// part reads the clicked limits and stores reference_fwhm; the core fit
// (analysis/peaks/core/clicked_peak_fwhm.hpp) measures the width.
#include <cstdint>

#include "analysis/display/number_entry.hpp"

namespace peaks {

// x: pixel column of the click; slot: display slot of that plot; channel: the
// channel clicked; spectrum: the spectrum shown there; low, high: the slot's
// window. Sets reference_fwhm to the fitted FWHM in keV, or 0.0 when the
// limits were abandoned or the fit failed.
void fit_fwhm_peak(std::int16_t& x, std::int32_t& slot, std::int32_t& channel, std::int32_t& spectrum,
                   std::int16_t& low, std::int16_t& high);

// The same for a click the FWHM entry hands on.
void fit_clicked_peak(display::PlotPeakClick& click);

}  // namespace peaks
