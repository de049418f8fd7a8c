// IP on counts a file may hold but no detector gives: a region whose net sum
// is exactly 0 under a first moment of some 4e10 channels. korlan run
// headless must integrate it, show it and record it (the centroid written as
// asterisks) and go on; in the sanitizer build any conversion out of range
// ends the run before the script does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

// 1024 channels of 1 keV on a flat 40; channel 101 holds -100 x and
// channels 102..201 hold x = 2^23 each, so the net sum over 101..201 is 0.
std::string zero_net_spectrum() {
    constexpr int kX = 1 << 23;
    std::ostringstream text;
    text << "1024\r\n0 1 0\r\n";
    for (int ch = 1; ch <= 1024; ++ch) {
        const long long counts = ch == 101 ? -100LL * kX : ch >= 102 && ch <= 201 ? kX : 40;
        text << counts << (ch % 10 == 0 ? "\r\n" : " ");
    }
    text << "\r\n";
    return text.str();
}

// The first column of the one-plot frame (68..579 showing 1..1024) at channel ch.
int column_of(int ch) {
    for (int x = 68; x <= 579; ++x)
        if (static_cast<int>((x - 68) / 511.0 * 1023 + 1 + 0.5) >= ch) return x;
    return 579;
}

TEST(IntegrationOfHostileCounts, ZeroNetSumUnderAHugeFirstMomentIsRecordedAndTheRunGoesOn) {
    const testing_support::TempFolder folder;
    folder.write("A.DAT", zero_net_spectrum());
    // IP, the first limit, YES to cancelling the background, the second
    // limit, YES to recording; then a plot click for the channel read-out.
    const std::string script = "click 120 15\ntype A.DAT\nkey Enter\nkey Esc\nkey F2\nclick 420 29\nclick " +
                               std::to_string(column_of(101)) + " 250\nclick 573 461\nclick " +
                               std::to_string(column_of(201)) + " 250\nclick 573 461\nclick 323 250\n";
    korlan_test::RunOptions options;
    options.script = script;
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    EXPECT_EQ(run.status, 3) << "the script ran out, nothing ended the run before\n" << run.output;
    const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
    EXPECT_NE(messages.find("RECORD IT IN FILE ? (Y/N)"), std::string::npos) << messages;
    EXPECT_NE(messages.find("CHANNEL NO: 511"), std::string::npos) << "the loop goes on: " << messages;
    std::istringstream report(folder.read("A.$RS"));
    std::string record;
    for (std::string line; std::getline(report, line);)
        if (line.find("27-12/14:00") != std::string::npos) record = line;
    ASSERT_FALSE(record.empty()) << folder.read("A.$RS");
    // F8.2 energy, 12X, I11 net, I7 error, I12 background, 2X, date, F11.3 channel.
    EXPECT_EQ(record.substr(0, 8), "********") << record;
    EXPECT_EQ(record.substr(20, 11), "          0") << record;
    EXPECT_EQ(record.substr(63, 11), "***********") << record;
}

}  // namespace
