/*
 * Checks how the clock setting is parsed, how the virtual clock moves and how the real clock
 * reports. Mode, virtual time and idle hook belong to the whole process, so each test that
 * switches to virtual time has to bring the real clock back. Exact times are compared through
 * stamp(), which turns date and time into one string.
 */
#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::CalendarDate;
using platform::TimeOfDay;

// For a rejected text the date and time stay {}, as they are never compared.
struct ClockSettingCase {
    const char* text;
    bool valid;
    CalendarDate date;
    TimeOfDay time;
};

TEST(ClockSetting, ParsesOnlyTheDocumentedForm) {
    const ClockSettingCase cases[] = {
        {"2026-12-27 14:00:00", true, {2026, 12, 27}, {14, 0, 0, 0}},
        {"2028-02-29 23:59:59", true, {2028, 2, 29}, {23, 59, 59, 0}},
        {"2027-02-29 10:00:00", false, {}, {}},  // no leap year
        {"2026-13-01 10:00:00", false, {}, {}},
        {"2026-12-27 24:00:00", false, {}, {}},
        {"2026-12-27 14:60:00", false, {}, {}},
        {"2026-12-27T14:00:00", false, {}, {}},
        {"2026-12-27 14:00", false, {}, {}},
        {"2026-12-27 14:00:00 ", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const auto& c : cases) {
        // No accepted row has the year 1, so a year still at 1 shows that a rejected text left the
        // date alone. A parser that stored 2026 before refusing month 13 would be caught here.
        CalendarDate date{1, 1, 1};
        TimeOfDay time{1, 1, 1, 1};
        EXPECT_EQ(platform::parse_clock_setting(c.text, date, time), c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(date.year, 1) << c.text;
            continue;
        }
        EXPECT_EQ(date.year, c.date.year) << c.text;
        EXPECT_EQ(date.month, c.date.month) << c.text;
        EXPECT_EQ(date.day, c.date.day) << c.text;
        EXPECT_EQ(time.hours, c.time.hours) << c.text;
        EXPECT_EQ(time.minutes, c.time.minutes) << c.text;
        EXPECT_EQ(time.seconds, c.time.seconds) << c.text;
    }
}

// Date and time come from two separate calls. They belong together only while the clock stands
// still between them, so use this under the virtual clock; on the real one midnight could fall in
// between.
std::string stamp() {
    const CalendarDate d = platform::today();
    const TimeOfDay t = platform::time_of_day();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%02d", d.year, d.month, d.day, t.hours,
                  t.minutes, t.seconds, t.hundredths);
    return text;
}

class VirtualClock : public ::testing::Test {
protected:
    // Runs after a failed check too, so neither the hook nor the virtual time reaches the next
    // test.
    void TearDown() override {
        platform::set_clock_idle_hook(nullptr);
        platform::use_real_clock();
    }
};

TEST_F(VirtualClock, MovesOnlyWhenAdvanced) {
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    EXPECT_TRUE(platform::clock_is_virtual());
    EXPECT_EQ(stamp(), "2026-12-27 14:00:00.00");
    EXPECT_EQ(stamp(), "2026-12-27 14:00:00.00");
    // One idle call is worth a hundredth of a second: .00 becomes .01, and the 2.5 seconds below
    // then give 02.51.
    platform::clock_idle();
    EXPECT_EQ(stamp(), "2026-12-27 14:00:00.01");
    platform::advance_virtual_clock(2.5);
    EXPECT_EQ(stamp(), "2026-12-27 14:00:02.51");
    platform::advance_virtual_clock(-5);  // time never runs back
    EXPECT_EQ(stamp(), "2026-12-27 14:00:02.51");
}

TEST_F(VirtualClock, RollsTheDateOverAtMidnight) {
    // The rows carry one hundredth through every field into a new year, reach 29 February in 2028
    // but skip it in 2027, and cross three midnights in one advance.
    const struct {
        CalendarDate date;
        TimeOfDay time;
        double seconds;
        const char* expected;
    } cases[] = {
        {{2026, 12, 31}, {23, 59, 59, 99}, 0.01, "2027-01-01 00:00:00.00"},
        {{2028, 2, 28}, {23, 0, 0, 0}, 3600, "2028-02-29 00:00:00.00"},
        {{2027, 2, 28}, {23, 0, 0, 0}, 3600, "2027-03-01 00:00:00.00"},
        {{2026, 12, 27}, {14, 0, 0, 0}, 3 * 86400.0 + 1, "2026-12-30 14:00:01.00"},
    };
    for (const auto& c : cases) {
        platform::use_virtual_clock(c.date, c.time);
        platform::advance_virtual_clock(c.seconds);
        EXPECT_EQ(stamp(), c.expected);
    }
}

// At namespace scope because the hook lambda captures nothing.
int hook_calls = 0;

TEST_F(VirtualClock, IdleRunsTheHookOnEveryStep) {
    hook_calls = 0;
    platform::set_clock_idle_hook([] { ++hook_calls; });
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    // 150 steps of a hundredth each make the 1.50 seconds expected below.
    for (int i = 0; i < 150; ++i) platform::clock_idle();
    EXPECT_EQ(hook_calls, 150);
    EXPECT_EQ(stamp(), "2026-12-27 14:00:01.50");
}

TEST(RealClock, ReportsAPlausibleTime) {
    platform::use_real_clock();
    EXPECT_FALSE(platform::clock_is_virtual());
    const TimeOfDay t = platform::time_of_day();
    // Seconds may reach 60, which leaves room for a leap second.
    EXPECT_TRUE(t.hours >= 0 && t.hours < 24 && t.minutes < 60 && t.seconds < 61 && t.hundredths < 100);
    EXPECT_GE(platform::today().year, 2024);
}

}  // namespace

namespace {

// Outside the fixture, so it restores the real clock itself; the EXPECT checks don't end the test
// early, so that last line is reached even when one fails.
TEST(ClockEnvironment, StartsTheVirtualClockFromKorlanClock) {
    ::setenv("KORLAN_CLOCK", "2026-06-30 23:59:58", 1);
    platform::configure_clock_from_environment();
    ::unsetenv("KORLAN_CLOCK");
    EXPECT_TRUE(platform::clock_is_virtual());
    EXPECT_EQ(stamp(), "2026-06-30 23:59:58.00");
    platform::use_real_clock();
}

}  // namespace
