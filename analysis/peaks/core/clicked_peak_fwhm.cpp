/*
 * Sorts three clicked channels into a fitting range, then fits one peak over the straight line
 * between the counts at the range's ends. The range step runs first: it limits the span and clamps
 * it to the channels held, and the fit takes its result as given. The fit goes through
 * fit_multiplet with three marks, and the fitted width is scaled to keV only when that succeeds.
 * The status starts as a failure, so each early return reports one unless it sets another.
 */
#include "analysis/peaks/core/clicked_peak_fwhm.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace peaks {

ClickedPeakRange choose_clicked_peak_range(std::int16_t first_limit, std::int16_t second_limit, std::int16_t peak,
                                           std::int16_t channel_count, const ChannelCounts& held) {
    std::array<std::int16_t, 3> marks = {first_limit, second_limit, peak};
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            if (marks[i] > marks[j]) std::swap(marks[i], marks[j]);
    std::int32_t low = marks[0], mid = marks[1], high = marks[2];
    ClickedPeakRange range;
    // A span of exactly 512 channels stays. Clicks at 100, 300 and 700 give 611 < 700, so the
    // range becomes 45 to 555.
    if (low + 511 < high) {
        low = mid - 255;
        high = mid + 255;
        range.recentred = true;
    }
    const std::int32_t first = std::max(held.first_channel, 1);
    const std::int64_t held_end = static_cast<std::int64_t>(held.first_channel) + std::ssize(held.counts) - 1;
    // Raising last to at least first keeps the clamp bounds in order even when no counts are held.
    const std::int32_t last = std::max<std::int32_t>(first, std::min<std::int64_t>(held_end, channel_count));
    range.low = static_cast<std::int16_t>(std::clamp(low, first, last));
    range.mid = static_cast<std::int16_t>(std::clamp(mid, first, last));
    range.high = static_cast<std::int16_t>(std::clamp(high, first, last));
    return range;
}

ClickedPeakFwhm fit_clicked_peak_fwhm(const ChannelCounts& held, const ClickedPeakRange& range,
                                      float kev_per_channel, const PeakShape& shape, FitWorkspace& work,
                                      const StepDisplay& show_step) {
    ClickedPeakFwhm result;
    const std::int32_t low = range.low, high = range.high;
    const std::int64_t held_end = static_cast<std::int64_t>(held.first_channel) + std::ssize(held.counts) - 1;
    if (low >= high) {
        result.status = ClickedPeakStatus::equal_limits;
        return result;
    }
    if (low < held.first_channel || high > held_end) return result;
    auto counts_at = [&](std::int32_t ch) {
        return std::max(held.counts[static_cast<std::size_t>(ch - held.first_channel)], 0);
    };
    const float yl = static_cast<float>(counts_at(low)), yh = static_cast<float>(counts_at(high));
    const std::array<std::int16_t, 3> marks = {range.low, range.mid, range.high};
    const std::array<std::int16_t, 3> percentages = {100, 100, 100};
    MultipletFitRequest fit;
    fit.spectrum = held;
    fit.marks = marks;
    fit.percentages = percentages;
    const float slope = (yh - yl) / static_cast<float>(high - low);
    // The background is evaluated at absolute channels, so the intercept belongs to channel 0:
    // counts of 50 at 100 and 30 at 200 give slope -0.2 and intercept 70.
    fit.background.values[0] = yl - static_cast<float>(low) * slope;
    fit.background.values[1] = slope;
    fit.background.count = 2;
    fit.fwhm_channels = 0.4f * static_cast<float>(high - low);
    fit.shape = shape;
    ParameterErrors err{};
    if (!fit_multiplet(fit, result.peak, err, work, show_step).ok) return result;
    result.status = ClickedPeakStatus::fitted;
    result.fwhm_kev = kev_per_channel * result.peak.width(0) * 1.6651f;
    return result;
}

}  // namespace peaks
