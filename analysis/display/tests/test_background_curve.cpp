#include "analysis/display/background_curve.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "analysis/display/tests/plot_test_support.hpp"

using namespace state;
using namespace files;

namespace {

using plot_test::pixel;

// One slot's frame; 512 channels make one pixel a channel, limits 0..366 one
// pixel a count.
constexpr int kX0 = 68, kX1 = 579, kY0 = 57, kY1 = 423;

class BackgroundCurve : public testing::Test {
protected:
    void SetUp() override { plot_test::start_screen_state(display_); }
    // The background a + b x over the whole window lo..hi.
    void draw(std::int32_t lower, std::int32_t upper, int lo, int hi, int mode, float a, float b,
              int x0 = kX0, int x1 = kX1, int y0 = kY0, int y1 = kY1) {
        std::vector<float> values;
        for (int ch = lo; ch <= hi; ++ch) values.push_back(a + b * static_cast<float>(ch));
        const display::PlotView plot{{x0, x1, y0, y1}, static_cast<std::int16_t>(lo), static_cast<std::int16_t>(hi),
                                     lower, upper, static_cast<std::int16_t>(mode), {}};
        display::draw_background_curve(surface_, display_, plot, lo, values);
    }
    static int yellow_in_row(int y, int x_low = kX0, int x_high = kX1) {
        int n = 0;
        for (int x = x_low; x <= x_high; ++x) n += pixel(x, y) == 14;
        return n;
    }
    PageCopy page_;
    const display::DrawingSurface surface_{page_};
    DisplayRecords display_;
};

TEST_F(BackgroundCurve, AStraightLineRisesOneRowAPixel) {
    // B(x) = 10 + x: channel x on column 67 + x, row 423 - (10 + x).
    draw(0, 366, 1, 512, 1, 10.0f, 1.0f);
    EXPECT_TRUE(display_.background_drawn);
    for (int ch : {2, 100, 256, 350}) EXPECT_EQ(pixel(kX0 + ch - 1, kY1 - 10 - ch), 14) << ch;
    EXPECT_EQ(pixel(kX0 + 99, kY1 - 10 - 150), 0);
}

TEST_F(BackgroundCurve, ValuesOutsideTheAxisStayInsideTheFrame) {
    // Linear: a negative level on the bottom row, one above the upper limit on the top row.
    draw(0, 366, 1, 512, 1, -40.0f, 0.0f);
    EXPECT_GT(yellow_in_row(kY1), 500);
    plot_test::start_screen_state();
    draw(0, 366, 1, 512, 1, 900.0f, 0.0f);
    EXPECT_GT(yellow_in_row(kY0), 500);
    // Logarithmic 10^0..10^3: a level below 1 (0 counts) counts as 1, on the bottom row.
    plot_test::start_screen_state();
    draw(1, 1000, 1, 512, 2, 0.0f, 0.0f);
    EXPECT_GT(yellow_in_row(kY1), 500);
}

TEST_F(BackgroundCurve, AOneChannelWindowDrawsWithinTheFrame) {
    std::int32_t lower = 0, upper = 366;
    display::draw_background_curve(surface_, display_, {{kX0, kX1, kY0, kY1}, 40, 40, lower, upper, 1, {}}, 40,
                                   std::array<float, 1>{100.0f});
    EXPECT_TRUE(display_.background_drawn);
    EXPECT_GT(yellow_in_row(kY1 - 100), 0);
    EXPECT_EQ(yellow_in_row(kY1 - 100, 0, kX0 - 1), 0);
    EXPECT_EQ(yellow_in_row(kY1 - 100, kX1 + 1, 639), 0);
}

TEST_F(BackgroundCurve, UpperNotAboveLowerIsRaisedInTheCallersVariable) {
    std::int32_t lower = 50, upper = 50;
    upper = display::draw_background_curve(surface_, display_, {{kX0, kX1, kY0, kY1}, 1, 512, lower, upper, 1, {}}, 1,
                                           std::array<float, 1>{60.0f});
    EXPECT_EQ(upper, 52);
}

TEST_F(BackgroundCurve, ALongPathIsStrokedInPiecesOf201Lines) {
    const auto path = plot_test::temp_file("BKG.P01");
    ASSERT_TRUE(begin_postscript_file(page_, path, false));
    surface_.start_mirror();
    // 1500 channels two pixels apart, each one two rows above the last: every
    // channel inside the range gives a step and a level, 2 x 1498 items.
    draw(0, 1500, 1, 1500, 1, 0.0f, 1.0f, 0, 2998, 0, 3000);
    surface_.stop_mirror();
    ASSERT_TRUE(finish_postscript_file(page_));
    const std::vector<std::string> records = plot_test::body_records(plot_test::read_all(path));
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records.front(), "0.5 setlinewidth");
    // 2996 items make 599 full lines and one of a single item; the path begins
    // again after lines 201 and 402.
    int strokes = 0, lines_since_move = 0, most_lines = 0, path_lines = 0;
    for (const std::string& r : records) {
        if (r == " stroke") ++strokes;
        if (r.size() == 13 && r.substr(10) == " mt") lines_since_move = 0;
        if (r.size() == 65) {
            ++path_lines;
            most_lines = std::max(most_lines, ++lines_since_move);
        }
    }
    EXPECT_EQ(strokes, 3);
    EXPECT_EQ(path_lines, 600) << "599 full lines and the last with one item";
    EXPECT_EQ(most_lines, 201);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[records.size() - 2], " stroke");
    EXPECT_EQ(records.back(), "1 setlinewidth");
}

}  // namespace
