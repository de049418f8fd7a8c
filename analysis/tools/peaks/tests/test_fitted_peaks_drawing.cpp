// The fitted curve over a plot: each peak alone in yellow over its own few
// channels, the sum in green, a curve cut at the frame's right edge (and its
// PostScript path stroked there), and a logarithmic axis of no decades.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/tools/peaks/fitted_peaks.hpp"

using namespace state;

namespace {

using namespace peaks;
using namespace files;

constexpr int kX0 = 68, kX1 = 579, kY0 = 57, kY1 = 423;
constexpr std::array<float, 1> kFlatThree = {3.0f};

// Two peaks of height 1000, width 3, at window indexes 50 and 150.
std::array<float, 54> two_peaks() {
    std::array<float, 54> a{};
    a[0] = 1000.0f, a[1] = 50.0f, a[2] = 3.0f;
    a[3] = 1000.0f, a[4] = 150.0f, a[5] = 3.0f;
    return a;
}

int column(double channel) { return kX0 + static_cast<int>((channel - 1000.0) * 511.0 / 200.0); }

bool colour_in_columns(int colour, int from, int to) {
    for (int x = from; x <= to; ++x)
        for (int y = kY0; y < kY1 - 2; ++y)
            if (plot_test::pixel(x, y) == colour) return true;
    return false;
}

class FittedPeaksDrawing : public testing::Test {
protected:
    void SetUp() override { plot_test::start_screen_state(); }
    PageCopy page_;
    const display::DrawingSurface surface_{page_};
};

TEST_F(FittedPeaksDrawing, EachPeakAloneStandsOverItsOwnChannels) {
    const auto a = two_peaks();
    draw_fitted_peaks(surface_, {{kX0, kX1, kY0, kY1}, 1000, 1200, 0, 1200, scale_linear, {}},
                      {1000, 1200, {1, kFlatThree}, 2, a, false}, FittedCurves::each_peak);
    // Peak 1 over channels int(1000 + 50 - 9) = 1041 to int(1041 + 18 + 1.5) = 1060, peak 2 100 channels on.
    EXPECT_TRUE(colour_in_columns(14, column(1041), column(1060)));
    EXPECT_TRUE(colour_in_columns(14, column(1141), column(1160)));
    EXPECT_FALSE(colour_in_columns(14, column(1060) + 2, column(1141) - 2));
    EXPECT_FALSE(colour_in_columns(10, kX0, kX1));
    // The top of peak 1 (1003 counts at channel 1049) near y1 - 1003 x 366 / 1200.
    EXPECT_TRUE(colour_in_columns(14, column(1049) - 1, column(1049) + 1));
    EXPECT_EQ(plot_test::pixel(column(1049), kY1 - static_cast<int>(1003 * 366.0 / 1200.0 + 0.5)), 14);
}

// Widths of 10^9 channels (a calibration of 10^-9 keV a channel): each peak
// alone is level across the whole view, drawn over the view's channels only.
TEST_F(FittedPeaksDrawing, PeaksFarWiderThanTheViewAreDrawnAcrossIt) {
    constexpr int kPeaks = 17;
    std::array<float, 54> a{};
    for (int k = 0; k < kPeaks; ++k) {
        a[static_cast<std::size_t>(3 * k)] = 50.0f * static_cast<float>(k + 1);
        a[static_cast<std::size_t>(3 * k + 1)] = 100.0f;
        a[static_cast<std::size_t>(3 * k + 2)] = 1.0e9f;
    }
    draw_fitted_peaks(surface_, {{kX0, kX1, kY0, kY1}, 1000, 1200, 0, 1200, scale_linear, {}},
                      {1000, 1200, {1, kFlatThree}, kPeaks, a, false}, FittedCurves::each_peak);
    for (int k = 0; k < kPeaks; ++k) {
        const int row = kY1 - static_cast<int>((50.0 * (k + 1) + 3.0) * 366.0 / 1200.0 + 0.5);
        for (const int ch : {1000, 1077, 1150, 1199})
            EXPECT_EQ(plot_test::pixel(column(ch), row), 14) << "peak " << k + 1 << " at channel " << ch;
        EXPECT_NE(plot_test::pixel(kX0 - 1, row), 14) << "peak " << k + 1;
        EXPECT_NE(plot_test::pixel(kX1 + 1, row), 14) << "peak " << k + 1;
    }
}

TEST_F(FittedPeaksDrawing, SumCurveEndsAtTheRightEdgeAndItsPathIsStroked) {
    const auto path = plot_test::temp_file("edge.ps");
    ASSERT_TRUE(begin_postscript_file(page_, path, false));
    surface_.start_mirror();
    const auto a = two_peaks();
    // Fit range 1100 .. 1300 in a view of 1000 .. 1200.
    draw_fitted_peaks(surface_, {{kX0, kX1, kY0, kY1}, 1000, 1200, 0, 1200, scale_linear, {}},
                      {1100, 1300, {1, kFlatThree}, 2, a, false}, FittedCurves::sum);
    surface_.stop_mirror();
    ASSERT_TRUE(finish_postscript_file(page_));
    EXPECT_TRUE(colour_in_columns(10, column(1149) - 1, column(1149) + 1));  // peak 1 at channel 1149
    EXPECT_FALSE(colour_in_columns(10, kX1 + 1, 639));
    const std::vector<std::string> records = plot_test::body_records(plot_test::read_all(path));
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records.front(), "0.6 setlinewidth");
    EXPECT_EQ(records.back(), "1 setlinewidth");
    EXPECT_EQ(records[records.size() - 2], " stroke");
    // The last point written is the frame's right edge at most: page x 0.8 x 579 + 40 = 503.2.
    const std::string& last = records[records.size() - 3];
    const std::string last_item = last.substr(last.size() - 16);
    EXPECT_LE(std::stod(last_item.substr(0, 6)), 503.2);
    EXPECT_GE(std::stod(last_item.substr(0, 6)), 502.0);
}

TEST_F(FittedPeaksDrawing, LogAxisOfNoDecadesUsesASpanOfOne) {
    // Counts limits 1 .. 2 on the user's log axis: top and base decade both 0.
    const std::array<float, 54> none{};
    draw_fitted_peaks(surface_, {{kX0, kX1, kY0, kY1}, 1000, 1200, 1, 2, scale_user_log, {}},
                      {1000, 1200, {1, kFlatThree}, 2, none, false}, FittedCurves::sum);
    // log10(3) of the one-decade span above the bottom.
    const int row = kY1 - static_cast<int>(0.47712 * (kY1 - kY0) + 0.5);
    EXPECT_EQ(plot_test::pixel(column(1100), row), 10);
}

}  // namespace
