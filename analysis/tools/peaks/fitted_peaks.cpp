/*
 * Draws the fitted model channel by channel over a plot, on the screen and, through the surface,
 * as a PostScript path. The plot view is first reduced to a pixel scale, then a walk over the
 * channels adds background and peaks and turns the sum into a frame position. The sum takes one
 * walk over the fit range; single peaks take one walk each over a range set by their width.
 */
#include "analysis/tools/peaks/fitted_peaks.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fitted_curve_path.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace peaks {

namespace {

constexpr int kSumColour = 10, kSinglePeakColour = 14;

// In log mode base and t count in decades, so a value must be turned into its logarithm before
// they are applied.
struct CurveScale {
    float s = 0.0f;  // pixels per channel
    float t = 0.0f;  // pixels per count (or per decade)
    std::int32_t base = 0;
    bool log = false;
};

// A frame 800 pixels wide showing channels 0..400 gives s = 2; 400 pixels of height over 4 decades
// give t = 100.
CurveScale curve_scale(const display::PlotView& view) {
    const std::int32_t lower = view.lower;
    std::int32_t upper = view.upper;
    const std::int16_t mode = view.scale;
    // Going through double avoids integer overflow near the top of the range; should saturation
    // leave no span, the test further down sets it to 1.
    if (upper <= lower) upper = saturate_to_int32(static_cast<double>(lower) + 2.0);
    CurveScale scale;
    scale.s = static_cast<float>(view.frame.x1 - view.frame.x0) / static_cast<float>(std::max(view.high - view.low, 1));
    std::int64_t span = static_cast<std::int64_t>(upper) - lower;
    scale.base = lower;
    scale.log = is_log_scale(mode);
    if (upper > 1 && scale.log) {
        std::int32_t top = 0, decades = 0;
        count_log_decades(mode, upper, lower, top, scale.base, decades);
        span = decades;
    }
    // An axis of no decades is drawn over a span of one, as the counts curve is.
    if (span <= 0) span = 1;
    scale.t = static_cast<float>(view.frame.y1 - view.frame.y0) / static_cast<float>(span);
    return scale;
}

// A real channel truncated toward zero, held far outside any window (NaN: 0):
// a peak many times wider than the spectrum still has a range to walk.
std::int64_t channel_of(float value) {
    constexpr double kFar = 1.0e12;
    // NaN would pass through clamp, and converting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::clamp(static_cast<double>(value), -kFar, kFar));
}

}  // namespace

void draw_fitted_peaks(const DrawingSurface& surface, const display::PlotView& view, const FittedMultiplet& fit,
                       FittedCurves curves) {
    const std::int32_t low = fit.low, high = fit.high, peaks = fit.peaks;
    const FitBackground background = fit.background;
    const PeakValues parameters = fit.parameters;
    const bool asymmetric = fit.asymmetric;
    const std::int32_t x0 = view.frame.x0, x1 = view.frame.x1, y0 = view.frame.y0, y1 = view.frame.y1;
    const std::int16_t view_low = view.low, view_high = view.high;
    const CurveScale scale = curve_scale(view);
    surface.on_page([](PageCopy& page) { write_postscript_record(page, "0.6 setlinewidth"); });

    // Only channels from the view's first on can land inside the frame (those
    // below map left of x0), and the walk ends at the first right of x1.
    auto draw_curve = [&](std::int64_t from, std::int64_t to, int first, int last) {
        FittedCurvePath path;
        bool started = false;
        // Without a positive scale x never passes x1, so the break below could not end a walk that
        // may reach 1e12.
        if (!(scale.s > 0.0f)) to = std::min<std::int64_t>(to, view_high);
        for (std::int64_t ch = std::max<std::int64_t>(from, view_low); ch <= to; ++ch) {
            const std::int32_t x = saturate_to_int32(static_cast<float>(ch - view_low) * scale.s + static_cast<float>(x0));
            if (x < x0) continue;
            if (x > x1) break;
            // Peak centroids count from 1 at the low limit: with low = 200, channel 205 is index
            // 6. The background takes the channel itself.
            const float x_index = static_cast<float>(ch - low + 1);
            float v = static_cast<float>(
                          background_at(static_cast<std::int32_t>(ch), background.count, background.coefficients)) +
                      static_cast<float>(fitted_peaks_at(x_index, parameters, first, last, asymmetric));
            // Values below one count are held at 1, which is 0 decades, as their logarithm would
            // be negative or undefined.
            if (scale.log) v = std::log10(std::max(v, 1.0f));
            const std::int32_t dy = saturate_to_int32((v - static_cast<float>(scale.base)) * scale.t + 0.5f);
            // Screen y grows downward, so height is taken off y1. The subtraction is done in 64
            // bits because dy may be saturated, and a curve leaving the frame runs along its edge.
            const std::int32_t y = static_cast<std::int32_t>(std::clamp<std::int64_t>(
                static_cast<std::int64_t>(y1) - dy, y0, y1));
            if (started) {
                platform::line_to(x, y);
            } else {
                platform::move_to(x, y);
                started = true;
            }
            surface.on_page([&](PageCopy& page) { path.add_point(page, x, y); });
        }
        surface.on_page([&](PageCopy& page) { path.finish(page); });
    };

    // Whole peaks only, and no more than the span holds: 20 peaks with 54 values give 54, not 60.
    const int nparam = 3 * std::clamp(peaks, 0, static_cast<std::int32_t>(parameters.size() / 3));
    if (curves == FittedCurves::sum) {
        platform::set_colour(kSumColour);
        draw_curve(low, high, 1, nparam);
    } else {
        platform::set_colour(kSinglePeakColour);
        for (int k = 1; 3 * k <= nparam; ++k) {
            const float c = parameters[static_cast<std::size_t>(3 * k - 2)];
            const float w = parameters[static_cast<std::size_t>(3 * k - 1)];
            const std::int64_t from = channel_of(static_cast<float>(low) + c - 3.0f * w);
            // With low = 200, c = 11 and w = 2 the walk runs from 205 to 218 (205 + 12 + 1.5,
            // truncated).
            const std::int64_t to = channel_of(static_cast<float>(from) + 6.0f * w + 1.5f);
            draw_curve(from, to, 3 * k - 2, 3 * k);
        }
    }
    // Puts the line width back, or whatever is written to the page next would stay thin.
    surface.on_page([](PageCopy& page) { write_postscript_record(page, "1 setlinewidth"); });
}

}  // namespace peaks
