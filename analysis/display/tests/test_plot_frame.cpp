/*
 * Checks the frame around a plot, with its energy and counts ticks, mainly through the PostScript
 * records that the drawing leaves in a page file. The fixture starts mirroring before the frame is
 * drawn, and each test then finishes the page and searches or compares its records. Drawing the
 * frame also stores the position of the counts title in the display records, where the writer of
 * the axis titles picks it up. The tick step is tested as a plain calculation.
 */
#include "analysis/display/plot_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/files/tests/postscript_render.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace {

using plot_test::body_records;
using plot_test::pixel;

class PlotFrame : public testing::Test {
protected:
    // The page file has to be open before mirroring starts, and the screen state is prepared
    // before either.
    void SetUp() override {
        plot_test::start_screen_state(display_);
        path_ = plot_test::temp_file("FRAME.P01");
        ASSERT_TRUE(begin_postscript_file(page_, path_, false));
        surface_.start_mirror();
    }
    std::vector<std::string> finish() {
        EXPECT_TRUE(finish_postscript_file(page_));
        return body_records(plot_test::read_all(path_));
    }
    // Compares whole records, so spacing counts too; tests that look for only a part of a record
    // search with find instead.
    static bool has(const std::vector<std::string>& records, const std::string& record) {
        return std::find(records.begin(), records.end(), record) != records.end();
    }
    std::filesystem::path path_;
    PageCopy page_;
    const DrawingSurface surface_{page_};
    GlyphFonts fonts_{};  // the page records do not depend on the glyphs
    DisplayRecords display_;
};

TEST_F(PlotFrame, NoEnergySpanGivesAFrameWithoutTicks) {
    // The last three numbers are the energy calibration. With all of them zero, channels 1 and 512
    // have the same energy, so there is no span to divide into ticks.
    draw_plot_frame(fonts_, surface_, display_, {{68, 579, 57, 423}, 1, 512, 0, 2000, 1, {0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(pixel(68, 200), 15);
    EXPECT_EQ(pixel(579, 423), 15);
    EXPECT_EQ(pixel(200, 420), 0);  // no tick mark above the energy axis
    const std::vector<std::string> records = finish();
    const std::vector<std::string> expected = {
        "  1 1 1 0  setcmykcolor",
        "   94  406 mt  503  406 lt  503  698 lt   94  698 lt   94  406 lt", " stroke"};
    // The whole list is compared, so a stray tick or label of either axis would fail here as well.
    EXPECT_EQ(records, expected);
}

TEST_F(PlotFrame, LinearCountsAxisOfASingleSlotWritesFullCounts) {
    // 2000 counts in a 366-pixel frame: ticks at 500, 1000, 1500 and 2000.
    draw_plot_frame(fonts_, surface_, display_, {{68, 579, 57, 423}, 1, 1024, 0, 2000, 1, {0.0f, 1.5f, 0.0f}});
    const std::vector<std::string> records = finish();
    for (const char* label : {"(   500) show", "(  1000) show", "(  1500) show", "(  2000) show"}) {
        EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                                [&](const std::string& r) { return r.find(label) != std::string::npos; }))
            << label;
    }
    EXPECT_FALSE(std::any_of(records.begin(), records.end(),
                             [](const std::string& r) { return r.find("(x 10)") != std::string::npos; }));
    // The frame drawing sets this as a side effect, so the titles belong after the frame.
    EXPECT_EQ(display_.counts_title_x, -44);  // four-digit labels: title at page x 44
    // Energies of 1000 keV and more lose the screen's trailing point in PostScript.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                            [](const std::string& r) { return r.find("( 1000 ) show") != std::string::npos; }));
    // The screen form keeps its trailing point, and 1332.5 is rounded up to 1333.
    EXPECT_EQ(energy_label(1332.5, 0), " 1333.");
    const auto rendered = postscript_render::render(path_);
    EXPECT_EQ(rendered.exit_status, 0) << rendered.log;
}

TEST_F(PlotFrame, LogAxisLabelsFiveDecades) {
    // 10000 is the fourth power of ten, but the axis runs one decade further, so the exponents go
    // up to 5.
    draw_plot_frame(fonts_, surface_, display_, {{68, 579, 57, 423}, 1, 1024, 1, 10000, 2, {0.0f, 1.5f, 0.0f}});
    const std::vector<std::string> records = finish();
    for (char digit : {'1', '2', '3', '4', '5'}) {
        // The exponent is raised by 6 units and written as a string of its own, apart from its
        // base.
        EXPECT_TRUE(has(records, std::string("0 6 rmoveto (") + digit + ") show")) << digit;
    }
    EXPECT_FALSE(has(records, "0 6 rmoveto (0) show"));  // none at the bottom edge
    EXPECT_FALSE(has(records, "0 6 rmoveto (6) show"));
}

TEST(EnergyTickStep, OneTwoFiveGridAtLeastEightyPixelsApart) {
    // At 511 pixels for 1534.5 keV, a step of 200 would be only 67 pixels wide, so the next one,
    // 500, is taken at 167 pixels.
    EXPECT_DOUBLE_EQ(energy_tick_step(511, 1534.5), 500.0);
    EXPECT_DOUBLE_EQ(energy_tick_step(511, 40.0), 10.0);
    // A step of 1000 would be 81.5 pixels wide, just over the eighty, yet the margin of 1.1 moves
    // it on to 2000.
    EXPECT_DOUBLE_EQ(energy_tick_step(163, 2000.0), 2000.0);  // 1.1 x 1000 gives the mantissa 2
}

TEST(AxisTitles, CountsTitlePositionAndGammaSubscript) {
    DisplayRecords display;
    plot_test::start_screen_state(display);
    const auto path = plot_test::temp_file("TITLE.P01");
    PageCopy page;
    ASSERT_TRUE(begin_postscript_file(page, path, false));
    // Set by hand here, as no frame is drawn; the value returns in the record " 510  -34 mt",
    // after the turn by 90 degrees.
    display.counts_title_x = -34;
    write_postscript_axis_titles(page, display, 8);
    ASSERT_TRUE(finish_postscript_file(page));
    const std::vector<std::string> records = body_records(plot_test::read_all(path));
    const std::vector<std::string> expected = {
        " 260 370 mt", "/Times-Roman findfont 22 scalefont setfont", " 1 1 1 0  setcmykcolor", "(E) show",
        "0 -5  rmoveto", "/Symbol findfont 18 scalefont setfont", "(g) show", "1 5 rmoveto",
        "/Times-Roman findfont 22 scalefont setfont", "( (keV) ) show", " 90 rotate", " 510  -34 mt",
        "(COUNTS ) show", " -90 rotate"};
    // The shift of 5 down before the gamma is taken back after it, and the rotation is undone at
    // the end, so later text is not displaced or turned.
    EXPECT_EQ(records, expected);
    const auto rendered = postscript_render::render(path);
    EXPECT_EQ(rendered.exit_status, 0) << rendered.log;
}

}  // namespace
