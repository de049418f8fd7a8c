/*
 * Checks the frame of each slot for one to six plots against fixed pixel numbers, and the
 * narrowing of an overlay's window to the energies its members share. Both tests begin with
 * reset_screen_size, because the screen size is shared state that the first test changes. The
 * narrowing test uses one set of records for three calls and sets the window anew before each,
 * since a call that returns true has written new limits into it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analysis/app/display_pass.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"

using namespace state;
using namespace display;
using namespace app;

namespace {

TEST(SlotFrameGeometry, EverySlotOfEveryLayout) {
    reset_screen_size();
    const ScreenLayout layout{16, 19, 27, 611};
    screen_size = {640, 480};
    const SlotFrame upper_wide{68, 579, 57, 226}, lower_wide{68, 579, 254, 423};
    struct Case {
        int n, slot;
        SlotFrame expected;
    };
    // A single plot takes the full height, 57 to 423. From two plots on, odd slots lie in the
    // lower row and even slots in the upper one, filling column after column, so 3 plots use the
    // frames of 4, and 5 those of 6, with the last upper place empty.
    const Case cases[] = {
        {1, 1, {68, 579, 57, 423}},
        {2, 1, lower_wide}, {2, 2, upper_wide},
        {3, 1, {46, 301, 254, 423}}, {3, 2, {46, 301, 57, 226}}, {3, 3, {338, 593, 254, 423}},
        {4, 1, {46, 301, 254, 423}}, {4, 2, {46, 301, 57, 226}}, {4, 3, {338, 593, 254, 423}},
        {4, 4, {338, 593, 57, 226}},
        {5, 1, {36, 199, 254, 423}}, {5, 2, {36, 199, 57, 226}}, {5, 3, {236, 399, 254, 423}},
        {5, 4, {236, 399, 57, 226}}, {5, 5, {436, 599, 254, 423}},
        {6, 1, {36, 199, 254, 423}}, {6, 2, {36, 199, 57, 226}}, {6, 3, {236, 399, 254, 423}},
        {6, 4, {236, 399, 57, 226}}, {6, 5, {436, 599, 254, 423}}, {6, 6, {436, 599, 57, 226}},
    };
    for (const Case& c : cases) {
        const SlotFrame got = slot_frame_geometry(layout, c.n, c.slot);
        EXPECT_EQ(got, c.expected) << c.n << " slots, slot " << c.slot << ": " << got.x0 << "-" << got.x1
                                   << " x " << got.y0 << "-" << got.y1;
    }
}

TEST(OverlayNarrowing, CommonEnergyRangeOfTheMembers) {
    reset_screen_size();
    auto records = std::make_unique<Records>();
    // Base: 4096 channels of 1 keV; member 2: 1000 channels of 1 keV.
    records->spectra.calibration.b[1] = 1.0f;
    records->spectra.calibration.nch[1] = 4096;
    records->spectra.calibration.b[2] = 1.0f;
    records->spectra.calibration.nch[2] = 1000;
    CommandLoopState& state = records->loop;
    // The entries are flags indexed by spectrum number; the base, spectrum 1, is flagged as well.
    state.overlay_members[1] = 1;
    state.overlay_members[2] = 1;
    // The cut takes 200 of the window's 1100 channels, about 18 percent.
    std::int16_t lo = 100, hi = 1200;  // 1000 of 1200 keV covered: cut by less than a quarter
    EXPECT_TRUE(narrow_overlay_window(*records, 1, lo, hi));
    EXPECT_EQ(lo, 100);
    EXPECT_EQ(hi, 1000);
    lo = 100;
    // Here the cut would take 3000 of 3900 channels, about 77 percent.
    hi = 4000;  // cut by more than a quarter: the member is not taken into account
    EXPECT_FALSE(narrow_overlay_window(*records, 1, lo, hi));
    EXPECT_EQ(hi, 4000);
    lo = 100;
    // The window ends below the member's last channel, 1000, so there is nothing to cut and the
    // call returns false.
    hi = 900;
    EXPECT_FALSE(narrow_overlay_window(*records, 1, lo, hi));
}

}  // namespace
