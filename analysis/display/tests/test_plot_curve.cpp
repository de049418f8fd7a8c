/*
 * Checks the spectrum curve in two forms: as pixels on the screen and as PostScript records in a
 * page file. The fixture fills channel counts in the shared records, draws a window of them
 * through a drawing surface and reads single pixels back. A derived fixture opens a page file and
 * starts mirroring before anything is drawn, so one draw call feeds both outputs; the page has to
 * be finished before its records are read or rendered. The conversion of colour numbers to CMYK is
 * tested apart, without drawing.
 */
#include "analysis/display/plot_curve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/files/tests/postscript_render.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace {

// A screen point's place on the page: (int(0.8 x + 40.5), int(0.8 (930 - y) + 0.5)).
int page_x(double x) { return static_cast<int>(0.8 * x + 40.5); }
// Page rows grow upwards while screen rows grow downwards, hence the subtraction from 930. Row 240
// gives 0.8 x 690 + 0.5 = 552.5, which is cut to 552.
int page_y(double y) { return static_cast<int>(0.8 * (930.0 - y) + 0.5); }

using plot_test::body_records;
using plot_test::pixel;

// One slot's frame; with 512 channels shown each channel is one pixel wide,
// and with limits 0..366 each count is one pixel high.
constexpr int kX0 = 68, kX1 = 579, kY0 = 57, kY1 = 423;

class SpectrumCurve : public testing::Test {
protected:
    void SetUp() override { plot_test::start_screen_state(records_->display); }
    void fill(int lo, int hi, int counts) {
        for (int ch = lo; ch <= hi; ++ch) records_->spectra.work.counts[ch] = counts;
    }
    // With limits 0..366 on the linear axis, n counts land on row 423 - n; the tests work out the
    // rows they look at from this.
    void draw(std::int32_t ymin, std::int32_t ymax, int lo, int hi, int mode, int colour) {
        draw_spectrum_curve(*records_, surface_,
                            {{kX0, kX1, kY0, kY1}, static_cast<std::int16_t>(lo), static_cast<std::int16_t>(hi), ymin,
                             ymax, static_cast<std::int16_t>(mode), {}},
                            static_cast<std::int16_t>(colour));
    }
    // The top and bottom rows of the frame are both included. A result of 1 means that only a
    // level step crosses the column, since a riser colours a run of rows.
    static int count_in_column(int x, int colour) {
        int n = 0;
        for (int y = kY0; y <= kY1; ++y) n += pixel(x, y) == colour;
        return n;
    }
    std::unique_ptr<state::Records> records_ = std::make_unique<state::Records>();
    PageCopy page_;
    // Built from page_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    const DrawingSurface surface_{page_};
};

TEST_F(SpectrumCurve, StaircaseRowsFollowTheCounts) {
    fill(1, 512, 100);
    records_->spectra.work.counts[300] = 250;
    draw(0, 366, 1, 512, 1, 11);
    // Flat part: one row, 423 - 100; from x0 + 1 to x1 - 1.
    EXPECT_EQ(pixel(kX0 + 1, kY1 - 100), 11);
    EXPECT_EQ(pixel(200, kY1 - 100), 11);
    EXPECT_EQ(pixel(kX1 - 1, kY1 - 100), 11);
    EXPECT_EQ(pixel(kX0, kY1 - 100), 0);
    EXPECT_EQ(pixel(kX1, kY1 - 100), 0);
    EXPECT_EQ(count_in_column(200, 11), 1);
    // The peak channel: a step at row 423 - 250 and risers up and down to it.
    int peak_columns = 0;
    for (int x = kX0; x <= kX1; ++x) peak_columns += pixel(x, kY1 - 250) == 11;
    EXPECT_GE(peak_columns, 1);
    EXPECT_LE(peak_columns, 2);
    int riser_x = -1;
    for (int x = kX0; x <= kX1; ++x) {
        // The risers between rows 323 and 173 span about 150 pixels, so the limit of 100 tells
        // them from level steps. The last such column is kept.
        if (count_in_column(x, 11) > 100) riser_x = x;
    }
    // At one pixel a channel, channel 300 lies at x 68 + 299 = 367. Columns 367 to 371 are
    // accepted, so the exact place of the riser within the step is left open.
    EXPECT_GT(riser_x, 300 + kX0 - 2);
    EXPECT_LT(riser_x, 300 + kX0 + 4);
}

TEST_F(SpectrumCurve, ClipsAtTheFrameAndLogAxisKeepsZeroCountsOnTheBottom) {
    fill(1, 512, 1000);  // above the upper limit
    draw(0, 366, 1, 512, 1, 14);
    // 1000 counts would lie far above the frame, so the line is held at row 58, one below the top
    // edge, and row 57 stays clear.
    EXPECT_EQ(pixel(300, kY0 + 1), 14);
    EXPECT_EQ(pixel(300, kY0), 0);

    platform::set_video_mode();
    fill(1, 512, 0);
    // Zero has no logarithm, so these channels have to be held on the bottom row instead of being
    // computed.
    draw(0, 1000, 1, 512, 2, 12);
    EXPECT_EQ(pixel(300, kY1), 12);
    EXPECT_EQ(count_in_column(300, 12), 1);

    // Log axis 1..10000: five decades of 366 / 5 pixels; 100 counts two decades up.
    platform::set_video_mode();
    fill(1, 512, 100);
    draw(1, 10000, 1, 512, 2, 12);
    // A decade is 73.2 pixels high, so two decades are 146.4; adding 0.5 and truncating gives 146,
    // which is row 277.
    EXPECT_EQ(pixel(300, kY1 - static_cast<int>(2 * 366.0f / 5 + 0.5f)), 12);
}

TEST_F(SpectrumCurve, PointsLeaveOutTheFirstTwoAndTheLastChannel) {
    // Mode 2 draws separate dots instead of a staircase. It is read from the records, not passed
    // with the call, so it is set before drawing.
    records_->display.plot_mode = 2;
    fill(1, 512, 100);
    draw(0, 366, 1, 512, 1, 10);
    const int row = kY1 - 100;
    EXPECT_EQ(pixel(kX0, row), 0);       // channel 1
    EXPECT_EQ(pixel(kX0 + 1, row), 0);   // channel 2
    EXPECT_EQ(pixel(kX0 + 2, row), 10);  // channel 3
    EXPECT_EQ(pixel(kX0 + 510, row), 10);
    EXPECT_EQ(pixel(kX0 + 511, row), 0);  // channel 512
}

TEST_F(SpectrumCurve, OutOfPaletteColourIsDrawnVisibly) {
    fill(1, 512, 100);
    draw(0, 366, 1, 512, 1, 16);
    EXPECT_EQ(pixel(300, kY1 - 100), 9);
}

TEST_F(SpectrumCurve, OneChannelWindowDrawsWithoutDividingByZero) {
    fill(1, 512, 100);
    // First and last channel are equal, so hi - lo is 0 and cannot serve as a divisor. The level
    // line must still reach the right edge at x1 - 1.
    draw(0, 366, 5, 5, 1, 11);
    EXPECT_EQ(pixel(kX1 - 1, kY1 - 100), 11);
}

TEST(ColourToCmyk, TableAndBlackForGreys) {
    struct Case {
        int colour, c, m, y;
    };
    const Case cases[] = {{0, 0, 0, 0},  {1, 1, 1, 0}, {2, 1, 0, 1}, {4, 0, 1, 1}, {5, 0, 1, 0},
                          {7, 0, 0, 0},  {8, 0, 0, 0}, {11, 1, 0, 0}, {12, 0, 1, 1}, {14, 0, 0, 1},
                          {15, 0, 0, 0}, {16, 1, 1, 0}};
    for (const Case& c : cases) {
        // No table entry is -1, so a component that the call leaves unset fails the comparison.
        int cyan = -1, magenta = -1, yellow = -1;
        map_colour_to_cmyk(c.colour, cyan, magenta, yellow);
        EXPECT_EQ(cyan, c.c) << c.colour;
        EXPECT_EQ(magenta, c.m) << c.colour;
        EXPECT_EQ(yellow, c.y) << c.colour;
    }
}

class MirroredCurve : public SpectrumCurve {
protected:
    void SetUp() override {
        // The base fixture prepares the screen state first; mirroring starts only once the page
        // file is open.
        SpectrumCurve::SetUp();
        path_ = plot_test::temp_file("CURVE.P01");
        ASSERT_TRUE(begin_postscript_file(page_, path_, false));
        surface_.start_mirror();
    }
    std::vector<std::string> finish() {
        EXPECT_TRUE(finish_postscript_file(page_));
        return body_records(plot_test::read_all(path_));
    }
    std::filesystem::path path_;
};

TEST_F(MirroredCurve, SmallStaircaseByteForByte) {
    // Four channels over 511 pixels: 170.33 pixels a channel, half step 85.
    records_->spectra.work.counts[1] = 0;
    // 183 is half of 366, so the step lies halfway up the frame, at row 240.
    records_->spectra.work.counts[2] = 183;
    records_->spectra.work.counts[3] = 366;
    records_->spectra.work.counts[4] = 183;
    draw(0, 366, 1, 4, 1, 11);
    const std::vector<std::string> records = finish();
    const std::vector<std::string> expected = {
        " 1 0 0 0  setcmykcolor",
        // mt at x0 + 1 = 69 and the half step to 154 on the bottom row.
        "   95  406 mt  163  406 lt",
        // Riser and step of channel 2 (row 240) and of channel 3 (row 58, one
        // below the top); the part-filled line keeps its 65 columns.
        "  164  552 lt  300  552 lt  300  698 lt  436  698 lt             ",
        // Channel 4 and the run to the right edge.
        "  436  552 lt  503  552 lt",
        " stroke",
        " 1 1 1 0 setcmykcolor",
    };
    EXPECT_EQ(records, expected);
}

TEST_F(MirroredCurve, PathLinesHoldFiveItemsAndBlackForWhite) {
    // Odd channels hold 150 and even ones 100, so neighbours always differ and each change needs a
    // riser and a step. That makes about 1000 path items, or some 200 lines of five.
    for (int ch = 1; ch <= 512; ++ch) records_->spectra.work.counts[ch] = (ch % 2) * 50 + 100;
    draw(0, 366, 1, 512, 1, 15);
    const std::vector<std::string> records = finish();
    ASSERT_GE(records.size(), 5u);
    EXPECT_EQ(records[0], " 1 1 1 0 setcmykcolor");
    std::size_t full_lines = 0;
    // An item such as "   95  406 mt" takes 13 characters, and five of them make 65.
    for (const std::string& r : records) full_lines += r.size() == 65;
    EXPECT_GT(full_lines, 150u);
    // Long paths are stroked and restarted after 200 lines.
    EXPECT_GE(std::count(records.begin(), records.end(), " stroke"), 2);
}

TEST_F(MirroredCurve, DotsInAZeroSizeFont) {
    records_->display.plot_mode = 2;
    records_->display.dot_size = 0;
    fill(1, 4, 183);
    draw(0, 366, 1, 4, 1, 2);
    const std::vector<std::string> records = finish();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], " 1 0 1 0  setcmykcolor");
    EXPECT_EQ(records[1], "/Courier findfont  0 scalefont setfont");
    // All four channels appear on the page, though the screen leaves out the first two and the
    // last. Channel 1 at x 68 gives 0.8 x 68 + 40.5 = 94.9, cut to 94.
    EXPECT_EQ(records[2], "   94  552 ms  230  552 ms  366  552 ms  503  552 ms             ");
}

TEST_F(MirroredCurve, RenderedCurveLiesWhereTheScreenShowsIt) {
    // The level changes near x 323, so column 150 lies well inside the low part and column 450
    // well inside the high part. Each is also checked at the other part's row, which must be
    // blank.
    for (int ch = 1; ch <= 512; ++ch) records_->spectra.work.counts[ch] = ch < 256 ? 100 : 300;
    draw(0, 366, 1, 512, 1, 11);
    EXPECT_TRUE(finish_postscript_file(page_));
    surface_.stop_mirror();
    const postscript_render::Result rendered = postscript_render::render(path_);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    // A screen point (x, y) lies at page (0.8 x + 40.5 + 40, 0.8 (930 - y) + 0.5) in portrait.
    auto on_page = [&](int x, int y) {
        return rendered.page.inked_near_point(page_x(x) + 40, page_y(y), 1);
    };
    EXPECT_EQ(pixel(150, kY1 - 100), 11);
    EXPECT_TRUE(on_page(150, kY1 - 100));
    EXPECT_FALSE(on_page(150, kY1 - 300));
    EXPECT_EQ(pixel(450, kY1 - 300), 11);
    EXPECT_TRUE(on_page(450, kY1 - 300));
    EXPECT_FALSE(on_page(450, kY1 - 100));
}

}  // namespace
