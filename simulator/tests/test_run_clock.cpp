/*
 * Sets a virtual clock, moves it on by a known wait and expects that wait back, even past
 * midnight.
 */
#include <gtest/gtest.h>

#include "platform/clock.hpp"
#include "simulator/run_clock.hpp"

namespace {

TEST(RunClock, ElapsedTimeCountsTheDayThatMidnightStartsAgain) {
    const struct {
        const char* title;
        platform::TimeOfDay start;
        double wait;
    } cases[] = {
        {"within the day", {14, 0, 0, 0}, 2.5},
        {"across midnight", {23, 59, 58, 50}, 3.0},
        {"the last hundredth of the day", {23, 59, 59, 99}, 0.01},
        {"a long run across midnight", {23, 0, 0, 0}, 7200.0},
    };
    for (const auto& c : cases) {
        platform::use_virtual_clock({2026, 12, 31}, c.start);
        const float start = sim::seconds_of_day();
        // From 23:59:58.50, 3 s lead to second 1.5: the plain difference is -86397, and a day of
        // 86400 s makes it 3.
        platform::advance_virtual_clock(c.wait);
        // A real of the day near 86400 s resolves 1/128 s.
        EXPECT_NEAR(sim::elapsed_since(start), c.wait, 0.01) << c.title;
    }
}

}  // namespace
