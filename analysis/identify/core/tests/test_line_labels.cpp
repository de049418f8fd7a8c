/*
 * Checks the labels drawn beside peaks in three stages: the text with its counted length and
 * colour, the place on the screen, and the conversion to page units. Placement has memory, since a
 * LabelPlacer moves a label up when earlier ones crowd it, so the order of the place calls is part
 * of what is tested. The expected pixels all follow from one simple mapping of channels and counts
 * to the frame.
 */
#include "analysis/identify/core/line_labels.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/identify/core/tests/xray_fixture_bank.hpp"

namespace {

TEST(XrayLabels, TextLengthAndColour) {
    const identify::XrayBank bank = identify_test::fixture_bank();
    const identify::LabelText iron = identify::xray_label(bank, {6404, 2611});
    EXPECT_EQ(iron.text, "Fe K\x98" "1");
    EXPECT_EQ(iron.length, 6);
    EXPECT_EQ(iron.colour, 12);
    EXPECT_EQ(identify::xray_label(bank, {6404, -2611}).text, "Fe K\x98*");
    const identify::LabelText uranium = identify::xray_label(bank, {13615, 9215});
    EXPECT_EQ(uranium.text, " U L\x98" "1");
    // The text has six characters but the blank before the U is not counted.
    EXPECT_EQ(uranium.length, 5);
    EXPECT_EQ(identify::xray_label(bank, {20167, 9219}).text, " U L\x9A" "1");
    EXPECT_EQ(identify::xray_label(bank, {6490, 2513}).text, "Mn K\x99" "1");
}

TEST(XrayLabels, ColourByLastDigitOfTheAtomicNumber) {
    const std::vector<int> expected = {2, 3, 7, 9, 10, 11, 12, 13, 14, 15};
    for (int digit = 0; digit < 10; ++digit) EXPECT_EQ(identify::element_colour(40 + digit), expected[digit]);
}

// In these rows the length is the number of digits before the point plus two, not the size of the
// text: 59.54 gives 2 + 2 = 4, and 0 counts as no digits and gives 2.
TEST(PeakLabels, SixColumnEnergyAndItsCountedLength) {
    struct Case {
        float energy;
        const char* text;
        int length;
    };
    const std::vector<Case> cases = {
        {661.66f, " 661.7", 5}, {59.54f, " 59.54", 4}, {1332.5f, "1332.5", 6},
        {12345.0f, "12345.", 7}, {0.0f, "  0.00", 2},
    };
    for (const Case& c : cases) {
        const identify::LabelText label = identify::peak_label(c.energy);
        EXPECT_EQ(label.text, c.text) << c.energy;
        EXPECT_EQ(label.length, c.length) << c.energy;
        EXPECT_EQ(label.colour, 15);
    }
}

// One pixel per channel from x 43 (channels 1..553), frame rows 60..440,
// counts 0..100.
identify::PlotMapping one_pixel_per_channel() {
    identify::PlotMapping map;
    // 595 - 43 equals 553 - 1, so channel n falls on x = 42 + n and channel 100 on 142.
    map.x0 = 43;
    map.x1 = 595;
    map.y0 = 60;
    map.y1 = 440;
    map.first_channel = 1;
    map.last_channel = 553;
    map.counts_low = 0.0f;
    map.counts_span = 100.0f;
    return map;
}

TEST(LabelPlacer, ThreeLabelsWithin48PixelsStackUpwardsBy16) {
    // Flat zero counts: every label starts Y1 - h - s above the bottom, and
    // each crowded one 16 pixels higher.
    identify::LabelPlacer placer(one_pixel_per_channel(), {});
    // The same placer must serve all the calls. The tops come out at 405, 389 and 373, as x 142,
    // 152 and 162 lie close together.
    const identify::LabelPlacement a = placer.place(100, 0, 5);
    const identify::LabelPlacement b = placer.place(110, 0, 5);
    const identify::LabelPlacement c = placer.place(120, 0, 5);
    EXPECT_EQ(a.x, 142);
    EXPECT_EQ(a.top, 440 - 19 - 16);
    EXPECT_EQ(b.top, a.top - 16);
    EXPECT_EQ(c.top, b.top - 16);
    EXPECT_EQ(a.text_x, 142 + 20 - 48);
    EXPECT_EQ(a.line_from, 438);
    EXPECT_EQ(a.line_to, a.top + 12);
    // A label far to the right starts a new stack.
    EXPECT_EQ(placer.place(300, 0, 5).top, 440 - 19 - 16);
}

TEST(LabelPlacer, LabelsStayInsideTheFrame) {
    identify::LabelPlacer placer(one_pixel_per_channel(), {});
    const identify::LabelPlacement tall = placer.place(50, 1000, 6);  // counts far above the top
    // 1000 counts on a span of 100 would lie far above the frame, so the label is held two rows
    // below its top edge at 60.
    EXPECT_EQ(tall.top, 62);
    EXPECT_EQ(tall.line_from, 61);
}

TEST(LabelPage, PageUnitsOfALabel) {
    identify::LabelPlacement placement;
    placement.x = 142;
    placement.top = 405;
    placement.line_from = 438;
    const identify::LabelPage page = identify::label_page(placement, 5, {});
    EXPECT_EQ(page.line_x, 155);       // int(0.8 * 142 + 41.5)
    EXPECT_EQ(page.text_x, 155 - 19);  // D = int(7 * 2.784 + 0.5)
    // The page axis runs upwards: 525 is 930 - 405 and 492 is 930 - 438, so the text, higher on
    // the screen, gets the larger y.
    EXPECT_EQ(page.text_y, 423);       // int(0.8 * 525 + 3.5)
    EXPECT_EQ(page.line_top, 423 - 12);
    EXPECT_EQ(page.line_bottom, 395);  // int(0.8 * 492 + 2.0)
}

}  // namespace
