#include "analysis/peaks/core/clicked_peak_fwhm.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace peaks {

ClickedPeakFwhm fit_clicked_peak_fwhm(const ClickedPeakRequest& request, FitWorkspace& work,
                                      const StepDisplay& show_step) {
    ClickedPeakFwhm result;
    std::array<std::int16_t, 3> marks = {request.first_limit, request.second_limit, request.peak};
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = i + 1; j < 3; ++j)
            if (marks[i] > marks[j]) std::swap(marks[i], marks[j]);
    std::int32_t low = marks[0], mid = marks[1], high = marks[2];
    if (low + 511 < high) {
        low = mid - 255;
        high = mid + 255;
        result.recentred = true;
    }
    const std::int32_t held_first = std::max(request.spectrum.first_channel, 1);
    const std::int32_t held_last = std::min<std::int64_t>(
        static_cast<std::int64_t>(request.spectrum.first_channel) + std::ssize(request.spectrum.counts) - 1,
        request.channel_count);
    auto hold = [&](std::int32_t ch) { return std::clamp(ch, held_first, std::max(held_first, held_last)); };
    low = hold(low);
    mid = hold(mid);
    high = hold(high);
    result.low = static_cast<std::int16_t>(low);
    result.mid = static_cast<std::int16_t>(mid);
    result.high = static_cast<std::int16_t>(high);
    if (low == high || held_last < held_first) {
        result.status = ClickedPeakStatus::equal_limits;
        return result;
    }

    auto counts_at = [&](std::int32_t ch) {
        return std::max(request.spectrum.counts[static_cast<std::size_t>(ch - request.spectrum.first_channel)], 0);
    };
    const float yl = static_cast<float>(counts_at(low)), yh = static_cast<float>(counts_at(high));
    marks = {result.low, result.mid, result.high};
    MultipletFitRequest fit;
    fit.spectrum = request.spectrum;
    fit.marks = marks;
    const std::array<std::int16_t, 3> percentages = {100, 100, 100};
    fit.percentages = percentages;
    const float slope = (yh - yl) / static_cast<float>(high - low);
    fit.background.values[0] = yl - static_cast<float>(low) * slope;
    fit.background.values[1] = slope;
    fit.background.count = 2;
    fit.fwhm_channels = 0.4f * static_cast<float>(high - low);
    fit.improve = false;
    fit.shape = request.shape;
    ParameterErrors err{};
    if (!fit_multiplet(fit, result.peak, err, work, show_step).ok) {
        result.status = ClickedPeakStatus::fit_failed;
        return result;
    }
    result.status = ClickedPeakStatus::fitted;
    result.fwhm_kev = request.kev_per_channel * result.peak.width(0) * 1.6651f;
    return result;
}

}  // namespace peaks
