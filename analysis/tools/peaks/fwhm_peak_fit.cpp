// The FWHM of a clicked peak made the reference FWHM: the user marks the
// peak's limits, one Gaussian is fitted over the line between them.
#include "analysis/tools/peaks/fwhm_peak_fit.hpp"

#include <algorithm>
#include <memory>
#include <string_view>

#include "analysis/state/display_records.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/records.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/services.hpp"
#include "analysis/peaks/core/clicked_peak_fwhm.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace peaks {

namespace {

constexpr int kWhite = 15, kRed = 4;


// Both new limits, ten times 0.2 s apart, white on odd passes and red on even ones.
void blink_limits(const peaks::ClickedPeakRange& range, int view_low, int view_high, int x0, int x1, int y0,
                  int y1) {
    // Pixels per channel, with both ends counted. For a window of 101 to 200 drawn over x 100 to
    // 599 this is 500 / 100 = 5, so a limit at channel 111 lands at 10 * 5 + 100 = 150.
    const float s = static_cast<float>(x1 - x0 + 1) / static_cast<float>(view_high - view_low + 1);
    const int xl = static_cast<int>(static_cast<float>(range.low - view_low) * s + static_cast<float>(x0));
    const int xh = static_cast<int>(static_cast<float>(range.high - view_low) * s + static_cast<float>(x0));
    for (int pass = 1; pass <= 10; ++pass) {
        platform::set_colour(pass % 2 == 1 ? kWhite : kRed);
        platform::line(xl, y0 + 1, xl, y1 - 1);
        platform::line(xh, y0 + 1, xh, y1 - 1);
        delay_seconds(0.2);
    }
}

}  // namespace

void fit_clicked_peak(Records& records, display::Services& services, const display::PlotPeakClick& click) {
    FitSettings& settings = records.fit;
    float& reference_fwhm = settings.reference_fwhm;
    const auto [x, slot, channel, spectrum, low, high] = click;
    const SlotFrames& frames = records.display.frames;
    const int x0 = frames.x0[slot], x1 = frames.x1[slot];
    const int y0 = frames.y0[slot], y1 = frames.y1[slot];
    // Cleared before the first click is read, so each early return below leaves 0.0 as the result.
    // Just the last statement of the function puts a width here.
    reference_fwhm = 0.0f;
    platform::set_colour(kWhite);
    platform::line(x, y0, x, y1);

    services.show("MARK LEFT & RIGHT LIMITS");
    std::int16_t limits[2] = {0, 0};
    for (std::int16_t& limit : limits) {
        ClickContext context{1, 3, slot};
        const Click click = services.read_click(ClickRequest::normal, context);
        const auto* point = std::get_if<PlotPoint>(&click);
        // A click that is not a plot point abandons the fit, without a message and with the
        // reference FWHM at 0.0. A plot point that carries no channel counts as limit 0 and goes
        // on to the range choice.
        if (point == nullptr) return;
        limit = static_cast<std::int16_t>(point->channel.value_or(0));
    }

    // The counts of the view window, and nothing else, are what the fit may read.
    const int view_low = std::max<int>(low, 1), view_high = std::min<int>(high, kChannelCount);
    // An empty window must stop here: the length computed below would be zero or negative, and a
    // negative one turns into a huge unsigned size.
    if (view_high < view_low) return;
    load_work_window(records.spectra, spectrum, view_low, view_high);
    // A window onto the work counts, which therefore must be loaded first and stay untouched until
    // the fit is done. Its element 0 is channel view_low: for 101 to 200 the span starts at offset
    // 100 and holds 100 counts.
    const peaks::ChannelCounts held{
        records.spectra.work.counts.all().subspan(static_cast<std::size_t>(view_low - 1),
                                                  static_cast<std::size_t>(view_high - view_low + 1)),
        view_low};

    const peaks::ClickedPeakRange range = peaks::choose_clicked_peak_range(
        limits[0], limits[1], static_cast<std::int16_t>(channel), records.spectra.calibration.nch[spectrum], held);
    if (range.recentred) {
        services.show("CHANNEL RANGE TOO HIGH !  => RE-ADJUSTED");
        blink_limits(range, low, high, x0, x1, y0, y1);
    }
    // Limits that fall on one channel leave no peak to fit, so the function ends quietly with the
    // reference FWHM still 0.0.
    if (range.low == range.high) return;

    const auto work = std::make_unique<peaks::FitWorkspace>();  // the fit's storage, off the stack
    peaks::PeakShape shape;
    shape.asymmetric = settings.asymmetric_shape;
    shape.fixed_width = settings.fwhm_flags.fixed;
    shape.common_width = settings.fwhm_flags.common;
    // Handed to the fit as its progress callback; the number it receives is drawn in the value
    // box.
    const auto show_iteration = [&records](std::int32_t n) {
        show_value_box(records.fonts, records.display.layout, n);
    };
    const peaks::ClickedPeakFwhm fit = peaks::fit_clicked_peak_fwhm(held, range, records.spectra.calibration.b[spectrum],
                                                                    shape, *work, show_iteration);
    // The reference FWHM is still 0.0 here. The pause keeps the message readable before control
    // goes back to the caller.
    if (fit.status != peaks::ClickedPeakStatus::fitted) {
        services.show("GAUSS FIT FAILED");
        delay_seconds(2.0);
        return;
    }
    reference_fwhm = fit.fwhm_kev;
}

}  // namespace peaks
