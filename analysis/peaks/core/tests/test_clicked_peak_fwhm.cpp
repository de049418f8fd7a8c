/*
 * Runs the width measurement of a clicked peak on synthetic spectra whose true width is known.
 * Each test fills counts, then calls run, which cuts out the view window, orders and limits the
 * clicked channels and fits the peak within them. The chosen range stays in the fixture, so a test
 * can check the channels apart from the fitted width.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/peaks/core/clicked_peak_fwhm.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"

using namespace peaks;

namespace {

constexpr float kB = 0.5f;  // keV per channel

class ClickedPeak : public ::testing::Test {
protected:
    std::unique_ptr<FitWorkspace> work = std::make_unique<FitWorkspace>();
    std::vector<std::int32_t> counts;
    std::vector<std::int32_t> held;  // its own allocation, so that a read beside it is caught

    // The view window low .. high of a spectrum of nch channels is what is held.
    ClickedPeakRange range;

    // Needs counts filled up to view_high. Channels are 1-based and both view limits are included,
    // so channel view_low comes from index view_low - 1.
    ClickedPeakFwhm run(std::int16_t view_low, std::int16_t view_high, std::int16_t first, std::int16_t second,
                        std::int16_t peak, PeakShape shape = {}, std::int16_t nch = 4096) {
        held.assign(counts.begin() + (view_low - 1), counts.begin() + view_high);
        // The window only refers to held, which the next run refills.
        const ChannelCounts window{held, view_low};
        range = choose_clicked_peak_range(first, second, peak, nch, window);
        return fit_clicked_peak_fwhm(window, range, kB, shape, *work);
    }
};

}  // namespace

TEST_F(ClickedPeak, FwhmOfASyntheticPeakInKev) {
    counts = synthetic::make_spectrum({80.0, -0.01}, {{3000.0, 1200.4, 9.0}}, false);
    // A FWHM of 9 channels at 0.5 keV each is 4.5 keV, and the fit may miss it by 1 %, or 0.045
    // keV.
    const ClickedPeakFwhm left_right = run(1100, 1300, 1170, 1232, 1200);
    ASSERT_EQ(left_right.status, ClickedPeakStatus::fitted);
    EXPECT_NEAR(left_right.fwhm_kev, 9.0 * kB, 0.01 * 9.0 * kB);
    EXPECT_FALSE(range.recentred);
    const ClickedPeakFwhm right_left = run(1100, 1300, 1232, 1170, 1200);
    // Exact equality: swapping the two limits must not change the result at all.
    EXPECT_EQ(right_left.fwhm_kev, left_right.fwhm_kev);
}

TEST_F(ClickedPeak, FixedWidthGivesTheStartWidthInKev) {
    counts = synthetic::make_spectrum({80.0, 0.0}, {{3000.0, 1200.4, 9.0}}, false);
    PeakShape fixed;
    fixed.fixed_width = true;
    const ClickedPeakFwhm r = run(1100, 1300, 1175, 1230, 1200, fixed);
    ASSERT_EQ(r.status, ClickedPeakStatus::fitted);
    // The start FWHM is 0.4 * 55 = 22 channels, about 11 keV after conversion. The peak's true 4.5
    // keV would show that the width had been fitted.
    const float start_width = 0.4f * static_cast<float>(1230 - 1175) * 0.6005612f;
    EXPECT_EQ(r.fwhm_kev, kB * start_width * 1.6651f);
}

TEST_F(ClickedPeak, PeakOutsideTheLimitsBecomesALimit) {
    counts = synthetic::make_spectrum({80.0, 0.0}, {{3000.0, 1200.4, 9.0}}, false);
    // The three channels are put in order, so the limit 1230 becomes the middle and the clicked
    // 1240 the high end.
    run(1100, 1300, 1180, 1230, 1240);
    EXPECT_EQ(range.low, 1180);
    EXPECT_EQ(range.mid, 1230);
    EXPECT_EQ(range.high, 1240);
}

TEST_F(ClickedPeak, EqualLimitsGiveNoFit) {
    counts = synthetic::make_spectrum({80.0, 0.0}, {}, false);
    EXPECT_EQ(run(1100, 1300, 1200, 1200, 1200).status, ClickedPeakStatus::equal_limits);
}

TEST_F(ClickedPeak, WideRangesReCentredAndHeldInsideTheCounts) {
    struct Case {
        const char* what;
        std::int16_t view_low, view_high, first, second, peak, nch;
        std::int16_t low, mid, high;
        bool recentred;
    };
    // A range over 512 channels becomes 255 on each side of the middle, cut at the view's ends:
    // 1100..1700 holds 601 and turns into 1145..1655, while 1100..1611 holds exactly 512 and
    // stays. For 320 the low end would be 65 and is held at 300.
    const std::vector<Case> cases = {
        {"600 apart", 1000, 1800, 1100, 1700, 1400, 4096, 1145, 1400, 1655, true},
        {"512 channels kept", 1000, 1800, 1100, 1611, 1400, 4096, 1100, 1400, 1611, false},
        {"MID near channel 1", 1, 800, 1, 700, 20, 4096, 1, 20, 275, true},
        {"MID near the view's low end", 300, 1000, 300, 990, 320, 4096, 300, 320, 575, true},
        {"MID near NCH", 3400, 4096, 3450, 4096, 4080, 4096, 3825, 4080, 4096, true},
        {"MID near a short spectrum's end", 1, 2048, 1400, 2048, 2040, 2048, 1785, 2040, 2048, true},
        {"MID near the view's high end", 2000, 2600, 2000, 2600, 2590, 4096, 2335, 2590, 2600, true},
    };
    // One peak lies 0.3 channels above each middle channel used in the cases.
    counts = synthetic::make_spectrum({60.0, 0.0}, {{2000.0, 20.3, 6.0}, {2000.0, 1400.3, 6.0},
                                                    {2000.0, 320.3, 6.0}, {2000.0, 4080.3, 6.0},
                                                    {2000.0, 2040.3, 6.0}, {2000.0, 2590.3, 6.0}}, false);
    for (const Case& c : cases) {
        const ClickedPeakFwhm r = run(c.view_low, c.view_high, c.first, c.second, c.peak, {}, c.nch);
        EXPECT_EQ(range.recentred, c.recentred) << c.what;
        EXPECT_EQ(range.low, c.low) << c.what;
        EXPECT_EQ(range.mid, c.mid) << c.what;
        EXPECT_EQ(range.high, c.high) << c.what;
        // The start width 0.4 (high - low) bounds the width from below, so
        // only the status is looked at here.
        EXPECT_EQ(r.status, ClickedPeakStatus::fitted) << c.what;
    }
}
