#pragma once
// The FWHM of a peak the user points at, made the reference FWHM: this screen
// part reads the clicked limits and stores the fit settings' reference FWHM;
// the core fit
// (analysis/peaks/core/clicked_peak_fwhm.hpp) measures the width.
#include <cstdint>

#include "analysis/display/number_entry.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/records.hpp"

namespace peaks {

// For a click on a plotted peak (as the FWHM entry hands it on): reads the
// clicked limits and sets records.fit.reference_fwhm to the fitted FWHM in keV,
// or 0.0 when the limits were abandoned or the fit failed.
void fit_clicked_peak(state::Records& records, display::Services& services, const display::PlotPeakClick& click);

}  // namespace peaks
