/*
 * Checks the arithmetic behind channel windows and the read-out text with plain calls and expected
 * values, without a screen. Channels count from 1, and both limits belong to the window. A window
 * pushed past an end of the spectrum is slid back inside with its span kept, and is cut only when
 * wider than the spectrum.
 */
#include <gtest/gtest.h>

#include "analysis/app/view_commands.hpp"

using namespace app;

namespace {

TEST(ExpansionPresets, EverySixteenValues) {
    struct Case {
        int value;
        std::int32_t nch;
        ChannelWindow expected;
    };
    // Each part has a whole number of channels: for value 16 of 1003, 1003 / 8 gives 125, so the
    // last eighth runs from 7 x 125 + 1 = 876 to 1000.
    const Case cases[] = {
        {1, 4096, {1, 4096}},     {2, 4096, {1, 4096}},     // DEF (no preset), FUL
        {3, 4096, {1, 2048}},     {4, 4096, {2049, 4096}},  // halves
        {5, 4096, {1, 1024}},     {6, 4096, {1025, 2048}},  {7, 4096, {2049, 3072}},
        {8, 4096, {3073, 4096}},                            // quarters
        {9, 1000, {1, 125}},      {10, 1000, {126, 250}},   {11, 1000, {251, 375}},
        {12, 1000, {376, 500}},   {13, 1000, {501, 625}},   {14, 1000, {626, 750}},
        {15, 1000, {751, 875}},   {16, 1000, {876, 1000}},  // eighths
        {16, 1003, {876, 1000}},  // channels past the last full eighth are never shown
        {7, 1003, {501, 750}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expansion_preset_window(c.value, c.nch), c.expected) << c.value << " of " << c.nch;
    }
}

TEST(MoveWindow, EightyPercentStepsKeptInsideBothEnds) {
    struct Case {
        std::int32_t low, high;
        char direction;
        std::int32_t top;
        ChannelWindow expected;
    };
    // The step is cut to whole channels: 1001..2000 spans 999, and 80 percent of that is 799, so
    // left gives 202..1201.
    const Case cases[] = {
        {1001, 2000, 'L', 4096, {202, 1201}},
        {202, 1201, 'L', 4096, {1, 1000}},      // clamped at channel 1
        {1, 1000, 'L', 4096, {1, 1000}},
        {3500, 4000, 'R', 4096, {3596, 4096}},  // 3899..4399 clamped at the top
        {1001, 2000, 'R', 4096, {1800, 2799}},
        {1, 5000, 'R', 4096, {1, 4096}},        // wider than the spectrum
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moved_window(c.low, c.high, c.direction, c.top), c.expected)
            << c.low << ".." << c.high << " " << c.direction;
    }
    EXPECT_EQ(centred_window(100, 999, 4096), (ChannelWindow{1, 1000}));
    EXPECT_EQ(centred_window(4000, 999, 4096), (ChannelWindow{3097, 4096}));
    // Away from the ends each side gets 999 / 2 = 499 channels; the two clamped windows above span
    // the full 999.
    EXPECT_EQ(centred_window(2000, 999, 4096), (ChannelWindow{1501, 2499}));
}

TEST(ChannelReadout, ColumnsOfChannelAndCounts) {
    const std::string text = channel_readout_text(7, 123);
    // 12 + 7 + 10 + 9 characters: the numbers are padded on the right to 7 and 9 places.
    ASSERT_EQ(text.size(), 38u);
    EXPECT_EQ(text, "CHANNEL NO: 7      , COUNTS: 123      ");
    EXPECT_EQ(channel_readout_text(4096, 123456789), "CHANNEL NO: 4096   , COUNTS: 123456789");
}

}  // namespace
