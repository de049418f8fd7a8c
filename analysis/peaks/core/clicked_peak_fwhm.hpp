#pragma once
// The FWHM of one peak between two clicked limits: one Gaussian over the
// straight line through the counts at the limits, the width turned into keV.
#include <cstdint>

#include "analysis/peaks/core/multiplet_fit.hpp"

namespace peaks {

// The range of the fit: the three clicked channels sorted; more than 512
// channels are re-centred on the middle one, MID - 255 .. MID + 255; all three
// are then held inside 1 .. channel_count and inside the counts held.
struct ClickedPeakRange {
    std::int16_t low = 0, mid = 0, high = 0;
    bool recentred = false;  // the caller says so and blinks the new limits
};

ClickedPeakRange choose_clicked_peak_range(std::int16_t first_limit, std::int16_t second_limit, std::int16_t peak,
                                           std::int16_t channel_count, const ChannelCounts& held);

enum class ClickedPeakStatus {
    fitted,
    equal_limits,  // no range left to fit
    fit_failed,    // the caller shows "GAUSS FIT FAILED"
};

struct ClickedPeakFwhm {
    ClickedPeakStatus status = ClickedPeakStatus::fit_failed;
    float fwhm_kev = 0.0f;  // B x w x 1.6651 when fitted
    PeakParameters peak;    // the fitted height, centroid and width
};

// One peak at range.mid over the line through the counts at the range's ends
// (negative counts as 0), start FWHM 0.4 (high - low) channels.
// held: the counts held (the view window's channels); nothing outside is read.
ClickedPeakFwhm fit_clicked_peak_fwhm(const ChannelCounts& held, const ClickedPeakRange& range,
                                      float kev_per_channel, const PeakShape& shape, FitWorkspace& work,
                                      const StepDisplay& show_step = {});

}  // namespace peaks
