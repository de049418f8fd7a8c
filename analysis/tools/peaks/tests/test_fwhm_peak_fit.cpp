// The FWHM taken from a clicked peak, driven by scripted clicks on a plot of
// a synthetic spectrum: the result in keV, the re-centred range with its
// blinking limits, and the ways out without a fit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/plot_windows.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"
#include "analysis/tools/peaks/fwhm_peak_fit.hpp"

using namespace state;
using namespace display;
using namespace peaks;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

constexpr int kRed = 4;
// Both pixel ends belong to the frame, so it is 400 columns wide and the view 1001 .. 1400 puts
// one channel on each column.
constexpr int kX0 = 100, kX1 = 499, kY0 = 60, kY1 = 400;
constexpr float kB = 0.5f;

// One plot of spectrum 1 over the view low .. high; a peak of FWHM 9 channels at 1200.4.
void set_up_plot(Records& records, std::int16_t low, std::int16_t high) {
    // Index 1 is used both for the plot slot and for the spectrum shown in it, so the two stay
    // interchangeable in these tests.
    DisplayRecords& display = records.display;
    display.list.count = 1;
    display.list.spectrum[1] = 1;
    display.frames.x0[1] = kX0, display.frames.x1[1] = kX1, display.frames.y0[1] = kY0, display.frames.y1[1] = kY1;
    display.windows.low[1] = low, display.windows.high[1] = high;
    records.spectra.calibration.b[1] = kB;
    records.spectra.calibration.nch[1] = 4096;
    // The second peak at 1400.4 lies just outside the view 1001 .. 1400 when rounded up, and gives
    // the wide-range test a peak in the middle of 1001 .. 1800.
    const auto counts = synthetic::make_spectrum({80.0, -0.01}, {{3000.0, 1200.4, 9.0}, {3000.0, 1400.4, 9.0}}, false);
    // The vector counts from 0 and the records from channel 1, hence ch - 1.
    for (int ch = 1; ch <= 4096; ++ch) records.spectra.counts.at(1, ch) = counts[ch - 1];
}

// The helper takes the view as low, high, while map_pixel_to_channel is given the upper end first;
// swapping them would mirror the axis.
std::int32_t channel_at(int x, std::int16_t low, std::int16_t high) {
    return map_pixel_to_channel(static_cast<std::int16_t>(x), kX0, kX1, high, low);
}

// Writes one script line for each x, all at the same height; the default y of 200 lies inside the
// frame's 60 .. 400.
std::string clicks(const std::vector<int>& xs, int y = 200) {
    std::string script;
    for (int x : xs) script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return script;
}

// Clicks the limits at the pixels given, the peak being at `peak_channel`.
ChildRun fit_with_clicks(std::int16_t low, std::int16_t high, const std::vector<int>& xs, std::int32_t peak_channel,
                         bool fixed = false, int y = 200) {
    // The fit runs inside the headless run, so its result comes back only as text: what is written
    // to `out` is read from `lines`, and screen messages from `messages`.
    return run_headless(clicks(xs, y), [=](std::ostream& out) {
        const auto records = std::make_unique<Records>();
        headless_test::start_display(records->display);
        set_up_plot(*records, low, high);
        FitSettings& fit = records->fit;
        fit.fwhm_flags.fixed = fixed;
        // A start value unlike the expected 4.5 keV, so the first test cannot pass on a width that
        // was left untouched.
        fit.reference_fwhm = 3.0f;
        std::int16_t px = static_cast<std::int16_t>(kX0 + peak_channel - low);
        std::int32_t slot = 1, channel = peak_channel, spectrum = 1;
        std::int16_t view_low = low, view_high = high;
        display::ScreenServices services(*records);
        fit_clicked_peak(*records, services, {px, slot, channel, spectrum, view_low, view_high});
        char text[32];
        // Nine significant digits identify a float exactly, so tests may compare the text for
        // equality instead of allowing a tolerance.
        std::snprintf(text, sizeof text, "%.9g", fit.reference_fwhm);
        out << text << "\n";
    });
}

}  // namespace

TEST(FwhmPeakFit, ClickedLimitsGiveThePeaksFwhmInKevEitherWay) {
    const int left = kX0 + 170, right = kX0 + 232;  // one channel a pixel from 1001
    const ChildRun forward = fit_with_clicks(1001, 1400, {left, right}, 1200);
    const ChildRun backward = fit_with_clicks(1001, 1400, {right, left}, 1200);
    ASSERT_EQ(forward.status, 0);
    ASSERT_EQ(forward.lines.size(), 1u);
    // 9 channels at 0.5 keV each make 4.5 keV, accepted within 1 %, or 0.045 keV.
    EXPECT_NEAR(std::stod(forward.lines[0]), 9.0 * kB, 0.01 * 9.0 * kB);
    // Compared as text, so the order of the two clicks may not change even the last digit.
    EXPECT_EQ(forward.lines, backward.lines);
    EXPECT_NE(forward.messages.find("MARK LEFT & RIGHT LIMITS"), std::string::npos);
    EXPECT_EQ(forward.messages.find("RE-ADJUSTED"), std::string::npos);
}

TEST(FwhmPeakFit, FixedWidthGivesTheStartWidth) {
    const int left = kX0 + 175, right = kX0 + 230;
    const ChildRun run = fit_with_clicks(1001, 1400, {left, right}, 1200, true);
    ASSERT_EQ(run.status, 0);
    const float span = static_cast<float>(channel_at(right, 1001, 1400) - channel_at(left, 1001, 1400));
    char expected[32];
    // The two long factors multiply to about 1, leaving 0.5 x 0.4 x span: 55 channels between the
    // limits give about 11 keV. They stay separate float factors because the comparison is exact
    // and a shortened product could round differently.
    std::snprintf(expected, sizeof expected, "%.9g", kB * (0.4f * span * 0.6005612f) * 1.6651f);
    EXPECT_EQ(run.lines.at(0), expected);
}

TEST(FwhmPeakFit, WideRangeReCentredWithBlinkingLimits) {
    // 800 channels over 400 pixels; limits about 600 channels apart around the peak at 1400.
    const ChildRun run = fit_with_clicks(1001, 1800, {150, 450}, 1400);
    ASSERT_EQ(run.status, 0);
    // The clicks at 150 and 450 stand for channels near 1101 and 1701; the range that replaces
    // them is narrower and centred on 1400.
    EXPECT_NE(run.messages.find("CHANNEL RANGE TOO HIGH !  => RE-ADJUSTED"), std::string::npos);
    EXPECT_GT(std::stod(run.lines.at(0)), 0.0);
    // Range 1145 .. 1655; s = 400 / 800; the tenth pass is red, y0 + 1 .. y1 - 1.
    const int xl = static_cast<int>((1145 - 1001) * 0.5f + kX0), xh = static_cast<int>((1655 - 1001) * 0.5f + kX0);
    // The limits fall on pixels 172 and 427. Testing both ends and the middle of each line, and
    // the frame rows just beyond it, fixes its length as well as its colour.
    for (const int x : {xl, xh}) {
        EXPECT_EQ(run.pixel(x, kY0 + 1), kRed) << x;
        EXPECT_EQ(run.pixel(x, (kY0 + kY1) / 2), kRed) << x;
        EXPECT_EQ(run.pixel(x, kY1 - 1), kRed) << x;
        EXPECT_NE(run.pixel(x, kY0), kRed) << x;
        EXPECT_NE(run.pixel(x, kY1), kRed) << x;
    }
}

TEST(FwhmPeakFit, ClickOffThePlotsEndsWithoutAFit) {
    // The second limit lands on the message line.
    const ChildRun run = run_headless("click 270 200\nclick 300 460\n", [](std::ostream& out) {
        // Repeats the setup of fit_with_clicks because here the two clicks need different heights:
        // 460 is below the frame's last row, 400.
        const auto records = std::make_unique<Records>();
        headless_test::start_display(records->display);
        set_up_plot(*records, 1001, 1400);
        FitSettings& fit = records->fit;
        fit.reference_fwhm = 3.0f;
        std::int16_t px = 300, view_low = 1001, view_high = 1400;
        std::int32_t slot = 1, channel = 1200, spectrum = 1;
        display::ScreenServices services(*records);
        fit_clicked_peak(*records, services, {px, slot, channel, spectrum, view_low, view_high});
        out << fit.reference_fwhm << "\n";
    });
    ASSERT_EQ(run.status, 0);
    // The width was 3 before the call, so reading 0 shows that leaving early clears it.
    EXPECT_EQ(run.lines.at(0), "0");
    // Giving up on the limits is not reported as a failed fit.
    EXPECT_EQ(run.messages.find("GAUSS FIT FAILED"), std::string::npos);
}
