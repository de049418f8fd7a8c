#pragma once
// The FWHM of one peak between two clicked limits: one Gaussian over the
// straight line through the counts at the limits, the width turned into keV.
#include <cstdint>

#include "analysis/peaks/core/multiplet_fit.hpp"

namespace peaks {

struct ClickedPeakRequest {
    // The counts held (the view window's channels); nothing outside is read.
    ChannelCounts spectrum;
    std::int16_t first_limit = 0, second_limit = 0;  // clicked, in either order
    std::int16_t peak = 0;                           // channel of the peak clicked
    std::int16_t channel_count = 0;                  // channels of the spectrum
    float kev_per_channel = 0.0f;                    // B of the calibration
    PeakShape shape;
};

enum class ClickedPeakStatus {
    fitted,
    equal_limits,  // no range left to fit
    fit_failed,    // the caller shows "GAUSS FIT FAILED"
};

struct ClickedPeakFwhm {
    ClickedPeakStatus status = ClickedPeakStatus::fit_failed;
    float fwhm_kev = 0.0f;    // B x w x 1.6651 when fitted
    bool recentred = false;   // more than 512 channels: MID +- 255 was taken
    std::int16_t low = 0, mid = 0, high = 0;  // the range used
    PeakParameters peak;      // the fitted height, centroid and width
};

// The three channels are sorted; a range of more than 512 channels is
// re-centred on the middle one, MID - 255 .. MID + 255. The range is then
// held inside 1 .. channel_count and inside the counts given.
ClickedPeakFwhm fit_clicked_peak_fwhm(const ClickedPeakRequest& request, FitWorkspace& work,
                                      const StepDisplay& show_step = {});

}  // namespace peaks
