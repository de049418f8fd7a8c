#include "analysis/display/plot_scale.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace display;

namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(CountsLimitsFromData, HeadroomRoundingAndModes) {
    struct Case {
        std::int16_t mode;
        std::int32_t largest, smallest;
        std::int16_t zoom;
        CountsLimits expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, {0, 1}},              // an empty window
        {2, 0, 0, 0, {0, 1}},
        {1, 1, 0, 0, {0, 2}},              // a largest count of 1: 2 in mode 1 ...
        {2, 1, 0, 0, {0, 1}},              // ... and 1 in the other modes
        {3, 1, 0, 0, {0, 1}},
        {1, 20, 0, 0, {0, 20}},            // 20 x 1.05 (single precision) truncates to 20
        {1, 100, 0, 0, {0, 200}},          // 104, rounded up to one digit
        {2, 9000, 0, 0, {0, 10000}},       // 9449, rounded up
        {1, 500, 37, 0, {0, 600}},         // a positive lowest count becomes 0 ...
        {2, 500, 37, 0, {40, 600}},        // ... except on a logarithmic axis
        {1, 500, -37, 0, {-40, 600}},      // negative counts keep their limit
        {3, 1900, 0, 2, {0, 500}},         // zoom 2: a quarter
        {4, 1900, 0, -1, {0, 4000}},       // zoom -1: twice
        {3, 1900, -300, 1, {-150, 1000}},
        {1, 1900, 0, 5, {0, 2000}},        // the zoom acts in modes 3 and 4 only
        {3, 1900, 0, 40, {0, 0}},          // a huge zoom cannot overflow the shift
        {4, 2000000000, 0, -5, {0, kMax32}},  // nor the product
        {1, kMax32, 0, 0, {0, kMax32}},    // the headroom saturates
    };
    for (const Case& c : cases) {
        EXPECT_EQ(counts_limits_from_data(c.mode, c.largest, c.smallest, c.zoom), c.expected)
            << "mode " << c.mode << " largest " << c.largest << " zoom " << c.zoom;
    }
}

TEST(ComputeYLimits, DataDrivenStoresAndUserModesRead) {
    reset_screen_size();
    const auto records = std::make_unique<Records>();
    DisplayRecords& display = records->display;
    for (int x = 1; x <= 100; ++x) records->spectra.work.counts[x] = 5;
    records->spectra.work.counts[50] = 1900;
    records->spectra.work.counts[150] = 99999;  // outside the window
    display.views.zoom_exponent[2] = 2;
    std::int32_t ymin = -1, ymax = -1;
    compute_y_limits(*records, 3, ymin, ymax, 10, 100, 2);
    EXPECT_EQ(ymin, 0);
    EXPECT_EQ(ymax, 500);
    EXPECT_EQ(display.y_limits.lower[2], 0);
    EXPECT_EQ(display.y_limits.upper[2], 500);

    display.y_limits.lower[3] = 20;
    display.y_limits.upper[3] = 10000;
    for (std::int16_t mode : {std::int16_t{5}, std::int16_t{6}}) {
        compute_y_limits(*records, mode, ymin, ymax, 10, 100, 3);
        EXPECT_EQ(ymin, 20);
        EXPECT_EQ(ymax, 10000);
    }
}

TEST(CountLogDecades, Examples) {
    struct Case {
        std::int16_t mode;
        std::int32_t ymax, ymin;
        std::int32_t top, base, decades;
    };
    const Case cases[] = {
        {2, 10000, 0, 5, 0, 5},   // one decade above the axis top
        {2, 10000, 1, 5, 0, 5},
        {6, 10000, 20, 4, 1, 3},  // user limits: the rounded exponent itself
        {2, 3000, 40, 4, 1, 3},
        {2, 1, 0, 1, 0, 1},
        {1, 10000, 20, -7, -7, -7},  // not logarithmic: left as they were
        {5, 10000, 20, -7, -7, -7},
    };
    for (const Case& c : cases) {
        std::int32_t top = -7, base = -7, decades = -7;
        count_log_decades(c.mode, c.ymax, c.ymin, top, base, decades);
        EXPECT_EQ(top, c.top) << c.mode << " " << c.ymax;
        EXPECT_EQ(base, c.base) << c.mode << " " << c.ymax;
        EXPECT_EQ(decades, c.decades) << c.mode << " " << c.ymax;
    }
}

TEST(MapPixelToCounts, EdgesOfLinearAndLogarithmicAxes) {
    struct Case {
        std::int32_t y, ymax, ymin;
        std::int16_t mode;
        std::int32_t expected;
    };
    // Frame rows 57 (top) .. 423 (bottom).
    const Case cases[] = {
        {423, 2000, 0, 1, 0},       {57, 2000, 0, 1, 2000},      {240, 2000, 0, 1, 1000},
        {423, 10000, 1, 2, 1},  // 10^base
        {57, 10000, 1, 2, 100000},  {57, 10000, 20, 6, 10000},   // 10^top
        {423, 10000, 20, 6, 10},
    };
    for (const Case& c : cases) {
        std::int32_t counts = -1;
        map_pixel_to_counts(counts, c.y, c.ymax, c.ymin, 57, 423, c.mode);
        EXPECT_EQ(counts, c.expected) << c.y << " mode " << c.mode;
    }
    std::int32_t counts = 77;
    map_pixel_to_counts(counts, 100, 2000, 0, 300, 300, 1);
    EXPECT_EQ(counts, 77);
}

TEST(SaturateToInt32, HoldsAtTheLimits) {
    EXPECT_EQ(saturate_to_int32(1e300), kMax32);
    EXPECT_EQ(saturate_to_int32(-1e300), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(saturate_to_int32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(saturate_to_int32(-2.7), -2);
}

}  // namespace
