/*
 * Checks the scaling helpers against fixed tables: powers of ten, extremes over a one-based range,
 * and rounding up to leading digits. The cases lean on the edges, such as reversed or overlong
 * ranges, an empty array and results beyond 32 bits.
 */
#include "devlib/util/numeric.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

TEST(PowerOfTen, RepeatedMultiplicationOrDivision) {
    EXPECT_EQ(compute_power_of_ten(0), 1.0);
    EXPECT_EQ(compute_power_of_ten(3), 1000.0);
    // The exact comparison holds because the same three divisions are done here. The literal 0.001
    // may differ in the last bits, so the next line allows a few units of rounding.
    EXPECT_EQ(compute_power_of_ten(-3), 1.0 / 10.0 / 10.0 / 10.0);
    EXPECT_DOUBLE_EQ(compute_power_of_ten(-3), 0.001);
    // 1e22 is still exact in a double, as 5 to the power 22 lies below 2 to the power 53.
    EXPECT_EQ(compute_power_of_ten(22), 1e22);
}

TEST(RangeSearch, OneBasedLastBeforeFirst) {
    const std::array<std::int32_t, 8> counts{5, -3, 9, 9, 2, -8, 7, 1};
    const struct {
        std::int32_t last, first, max, min;
    } cases[] = {
        {8, 1, 9, -8}, {2, 1, 5, -3}, {5, 5, 2, 2}, {1, 3, 9, 9},  // last < first: element at first
        {8, 7, 7, 1},  {20, 7, 7, 1},                                // indexes kept inside the array
    };
    for (const auto& c : cases) {
        EXPECT_EQ(find_max_in_range(counts, c.last, c.first), c.max) << c.first << ".." << c.last;
        EXPECT_EQ(find_min_in_range(counts, c.last, c.first), c.min) << c.first << ".." << c.last;
    }
    const std::array<std::int32_t, 3> equal{4, 4, 4};
    EXPECT_EQ(find_max_in_range(equal, 3, 1), 4);
    EXPECT_EQ(find_max_in_range(std::span<const std::int32_t>(), 3, 1), 0);
}

TEST(RoundUpSignificant, Table) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // In {5, 0, 10} the step is 10, one digit above the value. In {5, -20, kMax} the step would be
    // 10^21, so the limit is returned without computing it.
    const struct {
        std::int32_t value, n, expected;
    } cases[] = {
        {0, 1, 0},
        {12345, 1, 20000},
        {10000001, 1, 20000000},
        {-12345, 2, -13000},
        {1000, 1, 1000},
        {1001, 1, 2000},
        {7, 1, 7},
        {99, 1, 100},
        {1, 1, 1},
        {10, 1, 10},
        {11, 1, 20},
        {12345, 5, 12345},
        {12345, 9, 12345},
        {999999999, 1, 1000000000},
        {1000000001, 1, 2000000000},
        {2147483647, 1, kMax},  // 3000000000 held inside 32 bits
        {-2147483647, 2, kMin},
        {kMin, 1, kMin},
        {kMin, 3, kMin},
        {5, 0, 10},
        {5, -20, kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_up_significant(c.value, c.n), c.expected) << c.value << " N=" << c.n;
}

}  // namespace
