/*
 * Turns each found peak into a line of results: limits first, then the caller's measurement, a
 * significance test, a library match and the formatted text. identify_peaks drives this and hands
 * each accepted right limit to the next peak's search, so peaks must come in ascending channel
 * order. line_through_limits and fitted_peak_measure serve a caller that fits: the first gives the
 * background line, the second turns the fitted numbers into the PeakMeasure that the driver tests
 * and prints. Sums and differences of counts are formed in double, because two 32-bit counts can
 * overflow.
 */
#include "analysis/identify/core/peak_identification.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/peaks/core/fitted_peak_quantities.hpp"
#include "devlib/util/numeric.hpp"
#include "devlib/util/records.hpp"

namespace identify {

namespace {

constexpr std::int32_t kMaxFitChannels = 512;

// Fractions are dropped, so callers add 0.5 where they want rounding.
std::int32_t whole(double value) { return saturate_to_int32(value); }

// Sums of counts near the 32-bit limits need the wider type.
double sum(std::int32_t left, std::int32_t right) { return static_cast<double>(left) + static_cast<double>(right); }

// Walks from start in steps of `step` over at most span + 1 channels, inside
// first..last, until the counts level off against the previous channel's;
// the channel after the last one looked at when they never do.
std::int32_t walk_to_background(const CountsWindow& window, std::int32_t peak, std::int32_t start,
                                std::int32_t span, std::int32_t step) {
    const std::int64_t first = window.first, last = window.last();
    const std::int64_t end = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(step) * span;
    // The first channel is compared with the peak's own count, so the peak must lie in the window.
    // An empty channel never ends a walk: y is at least 1, and a count of 0 then differs from it
    // by more than half its root.
    float y = static_cast<float>(std::max(window.at(peak), 1));
    std::int32_t k = std::clamp<std::int32_t>(start, window.first, window.last());
    for (;; k += step) {
        if (step > 0 ? (k > end || k > last) : (k < end || k < first)) break;
        const auto counts = static_cast<float>(window.at(k));
        // Half a standard deviation of the previous count is the limit: from 110 to 100 the change
        // of 10 exceeds 5.2 and the walk goes on, while 100 after 100 ends it.
        if (std::fabs(counts - y) < 0.5f * std::sqrt(y)) return k;
        y = std::max(counts, 1.0f);
    }
    return static_cast<std::int32_t>(std::clamp(end + step, first, last));
}

}  // namespace

std::optional<PeakLimits> find_peak_limits(const CountsWindow& window, const FoundPeak& peak,
                                           std::int32_t next_peak, std::int32_t previous_right,
                                           const AnalysisSettings& settings) {
    // Written as a negation so that a NaN slope is refused too.
    if (!(settings.b > 0.0f) || window.counts.empty()) return std::nullopt;
    PeakLimits limits;
    // The width grows linearly with energy and equals the reference at 1332.5 keV; a 3.0 keV
    // reference gives about 2.076 keV at 50 keV.
    limits.fwhm_kev = settings.reference_fwhm_kev * (0.68f + 0.32f * peak.energy_kev / 1332.5f);
    limits.fwhm_channels = limits.fwhm_kev / settings.b;
    if (!std::isfinite(limits.fwhm_channels)) return std::nullopt;
    // A walk longer than the window ends at its edge all the same, so the
    // half-width is held to the window's length.
    const auto size = static_cast<std::int32_t>(window.counts.size());
    const std::int32_t hw = std::clamp(whole(limits.fwhm_channels + 0.5f), -size, size);
    const std::int32_t ch = whole(peak.channel + 0.5f);
    limits.half_width = hw;
    limits.peak = ch;
    if (!window.holds(ch)) return std::nullopt;
    const std::int64_t next = next_peak > 0 ? next_peak : ch + 2 * std::int64_t{hw};

    std::int32_t r0 = whole(peak.channel + 0.5f * static_cast<float>(hw) + 0.5f);
    std::int32_t l0 = whole(peak.channel - 0.5f * static_cast<float>(hw) - 0.5f);
    // A walk starting on the peak would compare its count with itself and stop there at once,
    // leaving no room on that side.
    if (l0 == ch) l0 = ch - 1;
    if (r0 == ch) r0 = ch + 1;

    const std::int32_t right_end = walk_to_background(window, ch, r0, 2 * hw, +1);
    // Read before the cut at the midpoint, so the level rests on the channel where the walk ended,
    // not on one between two close peaks.
    const std::int32_t right_counts = window.at(right_end);
    std::int32_t right = static_cast<std::int32_t>(std::min<std::int64_t>(right_end, (ch + next) / 2));
    const std::int32_t left_end = walk_to_background(window, ch, l0, 2 * hw, -1);
    limits.level = whole(sum(window.at(left_end), right_counts) / 2.0 + 0.5);
    const std::int32_t middle = (previous_right + ch) / 2;
    // Keeps the left limit no lower than one channel below the midpoint to the previous right
    // limit: 0 and 50 give 24.
    const std::int32_t bound = middle > 0 ? middle - 1 : 0;
    std::int32_t left = std::max(left_end, bound);

    if (settings.kind == AnalysisKind::apa && right - left + 1 > kMaxFitChannels) {
        // Leaves at most 255 channels below the peak; for a peak at 2000 the limits become at most
        // 1745 and 2256. A nearer left limit leaves more room on the right.
        left = std::max(left, ch - kMaxFitChannels / 2 + 1);
        right = std::min(right, left + kMaxFitChannels - 1);
    }
    // Keeps the peak strictly between its limits, so line_through_limits never divides by zero.
    if (right <= ch || left >= ch) return std::nullopt;
    limits.left = left;
    limits.right = right;
    return limits;
}

// The line runs over spectrum channels, not window indices: counts of 40 at channel 100 and 20 at
// 120 give slope -1 and intercept 140.
LimitsLine line_through_limits(const CountsWindow& window, const PeakLimits& limits) {
    LimitsLine line;
    line.left_counts = window.at(limits.left);
    line.right_counts = window.at(limits.right);
    const double rise = static_cast<double>(line.right_counts) - static_cast<double>(line.left_counts);
    line.slope = static_cast<float>(rise) / static_cast<float>(limits.right - limits.left);
    line.intercept = static_cast<float>(line.left_counts) - static_cast<float>(limits.left) * line.slope;
    return line;
}

PeakMeasure fitted_peak_measure(const PeakLimits& limits, const LimitsLine& line, float height,
                                float centroid_index, float width, const AnalysisSettings& settings) {
    // The fit counts from 1 at the left limit, so that limit goes along to recover the channel:
    // index 11 with left 100 is channel 110.
    const peaks::FittedPeakQuantities peak =
        peaks::fitted_peak_quantities(height, centroid_index, width, limits.left, {settings.a, settings.b, settings.c},
                                      peaks::peak_area_factor(settings.asymmetric_shape));
    PeakMeasure measure;
    measure.area = whole(peak.area);
    measure.energy_kev = peak.energy_kev;
    // The background under a window of counts near 2^31 exceeds 32 bits.
    const double background =
        std::trunc(static_cast<double>(limits.right - limits.left - 1) * sum(line.left_counts, line.right_counts) * 0.5);
    // Counting statistics: the variance is the area plus the background of the channels strictly
    // between the limits. With limits 100 and 120 and counts 40 and 20 that background is 19 * 60
    // / 2 = 570.
    const double variance = static_cast<double>(measure.area) + background;
    measure.error = variance > 0.0 ? whole(std::sqrt(variance)) : 1;
    measure.fwhm_kev = peak.fwhm_kev;
    return measure;
}

// The comparison is strict: with an error of 34, an area of 18 passes and 17 does not.
bool is_significant(const PeakMeasure& measure) {
    return static_cast<float>(measure.area) > 0.5f * static_cast<float>(measure.error);
}

std::string format_result_line(AnalysisKind kind, const PeakMeasure& measure,
                               const std::string& identification) {
    std::string line = rec::F(measure.energy_kev, 12, 3);
    if (kind == AnalysisKind::apa) line += rec::F(measure.fwhm_kev, 8, 2);
    line += rec::I(measure.area, 10) + rec::I(measure.error, 5) + rec::X(2) + identification;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string results_file_name(const std::string& base, AnalysisKind kind) {
    return base + (kind == AnalysisKind::apa ? ".FIT" : ".INT");
}

std::vector<std::string> identify_peaks(const CountsWindow& window, std::span<const FoundPeak> peaks,
                                        const AnalysisSettings& settings, const GammaLibrary& library,
                                        const MeasurePeak& measure) {
    std::vector<std::string> lines;
    std::int32_t previous_right = 0;
    for (std::size_t j = 0; j < peaks.size(); ++j) {
        const std::int32_t next = j + 1 < peaks.size() ? whole(peaks[j + 1].channel + 0.5f) : 0;
        const std::optional<PeakLimits> limits =
            find_peak_limits(window, peaks[j], next, previous_right, settings);
        if (!limits) continue;
        // Set before measuring, so a peak that fails its fit or proves insignificant still bounds
        // the next one; a peak without limits leaves the earlier bound in place.
        previous_right = limits->right;
        const std::optional<PeakMeasure> result = measure(*limits);
        if (!result || !is_significant(*result)) continue;
        // The match takes the measured energy, but the FWHM comes from the energy at which the
        // peak was found.
        const std::string text =
            identify_energy(library, result->energy_kev, limits->fwhm_kev, settings.reference_fwhm_kev);
        lines.push_back(format_result_line(settings.kind, *result, text));
    }
    return lines;
}

}  // namespace identify
