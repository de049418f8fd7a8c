// The marks of a fit: ordering with their percentages, the cut to 512
// channels, the cut line's column, the linear-case background and the start
// percentage of a right-button mark.
#include <gtest/gtest.h>

#include "analysis/tools/peaks/fit_marks.hpp"

namespace {

using namespace peaks;

MarkList list_of(std::initializer_list<int> values) {
    MarkList list{};
    int k = 1;
    for (int v : values) list[static_cast<std::size_t>(k++)] = static_cast<std::int16_t>(v);
    return list;
}

TEST(FitMarks, OrderingCarriesPercentagesAndMakesAnOutsidePeakALimit) {
    // Limits clicked right to left, a peak marked left of both.
    MarkList marks = list_of({700, 300, 350, 250, 650});
    MarkList pct = list_of({100, 100, 40, 75, 100});
    sort_marks(marks, pct, 5);
    EXPECT_EQ(marks, list_of({250, 300, 350, 650, 700}));
    EXPECT_EQ(pct, list_of({75, 100, 40, 100, 100}));
    // Signed comparison: a negative channel goes first.
    MarkList signed_marks = list_of({5, -3, 2});
    MarkList ones = list_of({1, 2, 3});
    sort_marks(signed_marks, ones, 3);
    EXPECT_EQ(signed_marks, list_of({-3, 2, 5}));
}

TEST(FitMarks, RangeOver512ChannelsIsCutAtTheFirstMarkBeyond) {
    const struct {
        const char* name;
        MarkList marks;
        int n;
        bool cut;
        MarkList after;
        int n_after;
    } cases[] = {
        {"600 channels, a peak beyond", list_of({2100, 2346, 2664, 2700}), 4, true, list_of({2100, 2346, 2611, 2700}), 3},
        {"exactly 512 channels", list_of({100, 300, 611}), 3, false, list_of({100, 300, 611}), 3},
        {"513 channels", list_of({100, 300, 612}), 3, true, list_of({100, 300, 611}), 3},
        {"the first peak already beyond", list_of({100, 700, 800, 900}), 4, true, list_of({100, 611, 800, 900}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkList marks = c.marks;
        int n = c.n;
        EXPECT_EQ(cut_to_fit_window(marks, n), c.cut);
        EXPECT_EQ(n, c.n_after);
        for (int k = 1; k <= c.n_after; ++k) EXPECT_EQ(marks[static_cast<std::size_t>(k)], c.after[static_cast<std::size_t>(k)]);
    }
    // The line's column: x0 + (limit - view low) (x1 - x0 + 1) / (view high - view low + 1), truncated.
    EXPECT_EQ(cut_line_column(2611, 2000, 3022, 68, 579), 68 + 611 * 512 / 1023);
    EXPECT_EQ(cut_line_column(2000, 2000, 3022, 68, 579), 68);
}

TEST(FitMarks, LinearBackgroundPassesThroughBothLimits) {
    const LinearBackground shallow = linear_background_through(100, 103, 1000, 1300);
    EXPECT_FLOAT_EQ(shallow.slope, 0.01f);  // a real division, not 3 div 300 = 0
    EXPECT_NEAR(shallow.intercept + 1300.0f * shallow.slope, 103.0f, 1e-3f);
    EXPECT_NEAR(shallow.intercept + 1000.0f * shallow.slope, 100.0f, 1e-3f);
    const LinearBackground negative = linear_background_through(-5, 50, 10, 20);  // negative counts as 0
    EXPECT_FLOAT_EQ(negative.slope, 5.0f);
    EXPECT_FLOAT_EQ(negative.intercept, -50.0f);
    const LinearBackground single = linear_background_through(80, 90, 42, 42);
    EXPECT_FLOAT_EQ(single.slope, 0.0f);
    EXPECT_FLOAT_EQ(single.intercept, 80.0f);
}

TEST(FitMarks, StartPercentageFromThePointerHeight) {
    EXPECT_EQ(start_percentage(1000, 250), 25);
    EXPECT_EQ(start_percentage(999, 500), 50);    // 50050 div 999
    EXPECT_EQ(start_percentage(1000, 1000), 100); // pointer at or above the top keeps 100
    EXPECT_EQ(start_percentage(1000, 1500), 100);
    EXPECT_EQ(start_percentage(0, 0), 100);       // zero counts keep 100
    EXPECT_EQ(start_percentage(50000000, 40000000), 80);  // no 32-bit overflow of yc x 100
}

}  // namespace
