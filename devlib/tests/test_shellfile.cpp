/*
 * Tests the timed wait and the file rename and delete helpers. The waits run mostly on a virtual
 * clock, so elapsed time is read from the clock itself and the cases cost hardly any real time.
 * The file cases work in a temporary folder.
 */
#include "devlib/util/shellfile.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/clock.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

double seconds_of_day() {
    const platform::TimeOfDay t = platform::time_of_day();
    return t.hours * 3600.0 + t.minutes * 60.0 + t.seconds + t.hundredths / 100.0;
}

// The clock choice outlives a single test, so the real clock is put back after each one, even when
// an assertion failed.
class Delay : public ::testing::Test {
protected:
    void TearDown() override { platform::use_real_clock(); }
};

TEST_F(Delay, WaitsTheRequestedTimeOnTheVirtualClock) {
    // Waits end on whole hundredths of a second, rounded up: 0.002 takes 0.01 and 0.555 takes
    // 0.56. Negative values and NaN return at once.
    const struct {
        double seconds;
        double waited;
    } cases[] = {{2.0, 2.0},  {3.0, 3.0},   {0.002, 0.01}, {0.0, 0.0},
                 {-1.0, 0.0}, {0.555, 0.56}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
                 {-std::numeric_limits<double>::infinity(), 0.0}};
    for (const auto& c : cases) {
        platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
        delay_seconds(c.seconds);
        EXPECT_NEAR(seconds_of_day() - 14 * 3600.0, c.waited, 1e-6) << c.seconds;
    }
}

TEST_F(Delay, EndsAfterTheRequestedTimeAcrossMidnight) {
    platform::use_virtual_clock({2026, 12, 31}, {23, 59, 59, 0});
    delay_seconds(2.0);
    const platform::CalendarDate day = platform::today();
    EXPECT_EQ(day.year, 2027);
    EXPECT_EQ(day.day, 1);
    EXPECT_NEAR(seconds_of_day(), 1.0, 1e-6);

    platform::use_virtual_clock({2026, 12, 27}, {23, 59, 59, 99});
    delay_seconds(0.01);
    EXPECT_NEAR(seconds_of_day(), 0.0, 1e-6);
}

// At namespace scope so that the hook, a lambda without captures, can count in it.
int idle_steps = 0;

// Two seconds are 200 steps of a hundredth. Step 50 sets the clock back by an hour and adds no
// time, which makes 201.
TEST_F(Delay, AClockSetBackDoesNotShortenOrStretchTheWait) {
    idle_steps = 0;
    platform::set_clock_idle_hook([] {
        if (++idle_steps == 50) platform::use_virtual_clock({2026, 12, 27}, {13, 0, 0, 50});
    });
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    delay_seconds(2.0);
    platform::set_clock_idle_hook(nullptr);
    EXPECT_EQ(idle_steps, 201);  // the step on which the clock went back counts as no time
}

TEST_F(Delay, RealClockReturnsAfterTheTime) {
    platform::use_real_clock();
    const auto start = std::chrono::steady_clock::now();
    delay_seconds(0.05);
    // The bound leaves 11 ms of slack, a little more than one hundredth. There is no upper bound,
    // as a busy machine may wake late.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(39));
}

// Renaming doesn't replace an existing target, so the backup must be deleted first. The blanks
// padding the names to 12 characters are ignored, and a wildcard is refused without touching the
// files.
TEST(ShellFile, RenameAndDeleteReportTheirStatus) {
    testing_support::TempFolder folder;
    folder.write("TTT", "new");
    folder.write("SPEBAK", "backup");
    EXPECT_EQ(rename_file("TTT         ", "SPEBAK      "), platform::FileStatus::exists);
    EXPECT_EQ(delete_file("SPEBAK      "), platform::FileStatus::ok);
    EXPECT_EQ(rename_file("TTT         ", "SPEBAK      "), platform::FileStatus::ok);
    EXPECT_EQ(folder.read("SPEBAK"), "new");
    EXPECT_EQ(delete_file("*"), platform::FileStatus::refused);
    EXPECT_TRUE(folder.exists("SPEBAK"));
}

}  // namespace
