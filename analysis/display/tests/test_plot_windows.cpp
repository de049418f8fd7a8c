#include "analysis/display/plot_windows.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace display;

namespace {

TEST(ConvertEnergyToChannel, LinearQuadraticAndDegenerate) {
    struct Case {
        float a, b, c;
        double e;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 200.5, 200},     // half a channel above stays
        {0.0f, 1.0f, 0.0f, 200.502, 201},   // 0.501 of a channel rounds up
        {10.0f, 0.5f, 0.0f, 110.0, 200},
        {0.0f, 1.0f, 1e-10f, 200.502, 201}, // a negligible C counts as linear
        {0.0f, 1.0f, 0.001f, 110.0, 100},   // x + 0.001 x^2 at x = 100
        {0.0f, 1.0f, 0.001f, 0.0, 0},
        // Negative discriminant (1 - 1.2): its absolute value is taken.
        {0.0f, 1.0f, -0.001f, 300.0, 276},
        {5.0f, 0.0f, 0.0f, 100.0, 0},       // no slope: no channel, no division
        {0.0f, 1e-30f, 0.0f, 1e30, 2147483647},  // saturated, not overflowed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert_energy_to_channel(c.a, c.b, c.c, c.e), c.expected)
            << c.a << " " << c.b << " " << c.c << " E " << c.e;
    }
}

TEST(MapPixelToChannel, FrameEdgesAndEmptyFrame) {
    EXPECT_EQ(map_pixel_to_channel(68, 68, 579, 1000, 1), 1);
    EXPECT_EQ(map_pixel_to_channel(579, 68, 579, 1000, 1), 1000);
    EXPECT_EQ(map_pixel_to_channel(323, 68, 579, 1000, 1), 500);
    EXPECT_EQ(map_pixel_to_channel(100, 68, 68, 1000, 1), 0);
}

TEST(MapWindow, ClipShiftAndIncompatibleCalibrations) {
    const Calibration same{0.0f, 1.0f, 0.0f, 512};
    const Calibration source{0.0f, 1.0f, 0.0f, 4096};
    struct Case {
        std::int16_t lo, hi;
        Calibration from, to;
        MappedWindow expected;
    };
    const Case cases[] = {
        // Cut by more than a quarter: shifted into the spectrum instead.
        {100, 900, source, same, {1, 512, 0, 0}},
        {100, 600, source, same, {100, 512, 0, 88}},
        {3000, 3500, source, same, {137, 512, 0, 0}},
        // Twice the gain: the same energies lie at twice the channels.
        {100, 200, source, {0.0f, 0.5f, 0.0f, 4096}, {200, 400, 0, 0}},
        // Energy 0 at channel -50 of the source: cut below.
        {40, 400, source, {50.0f, 1.0f, 0.0f, 4096}, {1, 350, 10, 0}},
        // Zero energies more than 4000 channels apart: channels kept as they
        // are, but clamped to the channels the spectrum has.
        {100, 900, source, {-5000.0f, 1.0f, 0.0f, 512}, {100, 512, 0, 0}},
        {100, 900, source, {0.0f, 0.0f, 0.0f, 512}, {100, 512, 0, 0}},
        {100, 400, source, {-5000.0f, 1.0f, 0.0f, 512}, {100, 400, 0, 0}},
        {700, 900, source, {-5000.0f, 1.0f, 0.0f, 512}, {511, 512, 0, 0}},
        // Wholly below the target spectrum: still a window of it.
        {100, 500, source, {1000.0f, 1.0f, 0.0f, 4096}, {1, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        const MappedWindow got = map_window(c.lo, c.hi, c.from, c.to);
        EXPECT_EQ(got, c.expected) << c.lo << ".." << c.hi << " -> " << got.low << ".." << got.high
                                   << " cuts " << got.cut_low << " " << got.cut_high;
    }
}

class WindowState : public testing::Test {
protected:
    void SetUp() override {
        reset_screen_size();
        set_spectrum(1, 0.0f, 1.0f, 4096);
        set_spectrum(2, 0.0f, 0.5f, 4096);
        set_spectrum(3, 0.0f, 2.0f, 1024);
    }
    void set_spectrum(int s, float a, float b, std::int16_t nch) {
        records_->spectra.calibration.a[s] = a;
        records_->spectra.calibration.b[s] = b;
        records_->spectra.calibration.c[s] = 0.0f;
        records_->spectra.calibration.nch[s] = nch;
    }
    std::unique_ptr<Records> records_ = std::make_unique<Records>();
};

TEST_F(WindowState, ChannelBetweenSpectraFollowsTheEnergy) {
    std::int32_t ch = 300;
    map_channel_between_spectra(records_->spectra.calibration, ch, 2, 1);
    EXPECT_EQ(ch, 600);
    map_channel_between_spectra(records_->spectra.calibration, ch, 3, 2);
    EXPECT_EQ(ch, 150);
}

TEST_F(WindowState, PropagateCarriesTheEnergiesToEveryOtherSlot) {
    records_->display.list.count = 3;
    records_->display.list.spectrum[1] = 2;
    records_->display.list.spectrum[2] = 1;
    records_->display.list.spectrum[3] = 3;
    records_->display.windows.low[2] = 100;
    records_->display.windows.high[2] = 400;
    propagate_window(*records_, 2);
    EXPECT_EQ(records_->display.windows.low[1], 200);
    EXPECT_EQ(records_->display.windows.high[1], 800);
    EXPECT_EQ(records_->display.windows.low[3], 50);
    EXPECT_EQ(records_->display.windows.high[3], 200);
    EXPECT_EQ(records_->display.windows.low[2], 100);
    EXPECT_EQ(records_->display.windows.high[2], 400);
}

TEST_F(WindowState, ResetShowsTheWholeSpectrumOnLinearScales) {
    for (int k = 1; k <= kSlotCount; ++k) {
        records_->display.views.scale_mode[k] = 3;
        records_->display.views.zoom_exponent[k] = 2;
    }
    reset_display_state(*records_, 3);
    EXPECT_EQ(records_->display.windows.low[1], 1);
    EXPECT_EQ(records_->display.windows.high[1], 1024);
    for (int k = 1; k <= kSlotCount; ++k) {
        EXPECT_EQ(records_->display.views.scale_mode[k], 1);
        EXPECT_EQ(records_->display.views.zoom_exponent[k], 0);
    }
}

}  // namespace
