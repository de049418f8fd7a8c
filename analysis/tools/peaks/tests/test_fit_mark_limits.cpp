// The FIT command at both sides of its limits: 17 marked peaks wait for a
// click on FIT while the 18th starts the fit at once, and a range of 512
// channels is fitted as marked while 513 are cut. The message line's texts
// of each session are compared in full.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/plot_windows.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/tools/peaks/tests/fit_session_support.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using namespace fit_test;

headless_test::ChildRun fit_session(const std::string& script, std::int16_t lo, std::int16_t hi) {
    return headless_test::run_headless(script, [lo, hi](std::ostream&) {
        state::Records records;
        show_simulated_spectrum(records, lo, hi);
        run_fit(records, false);
    });
}

const std::string kLimitsPrompt = "MARK LEFT & RIGHT LIMITS ( OR CLICK [FIT] TO EXIT )";
const std::string kLinearCase = "NO BGR HAS BEEN DEFINED. LINEAR CASE ASSUMED";
const std::string kPeaksPrompt = "MARK UP TO 18 PEAKS AND CLICK [FIT]";
const std::string kWait = "PLEASE WAIT ...            NO OF ITTERATIONS =>";
const std::string kCut = "CHANNEL RANGE TOO HIGH !  => RE-ADJUSTED";
// CHI with one decimal and no leading blank.
const std::regex kChi("CHI=(0|[1-9][0-9]*)\\.[0-9]");

void expect_session_messages(const std::vector<std::string>& seen, const std::vector<std::string>& before_chi) {
    ASSERT_EQ(seen.size(), before_chi.size() + 1) << ::testing::PrintToString(seen);
    for (std::size_t i = 0; i < before_chi.size(); ++i) EXPECT_EQ(seen[i], before_chi[i]) << i;
    EXPECT_TRUE(std::regex_match(seen.back(), kChi)) << seen.back();
}

// With 17 peaks the next click on FIT starts the fit and RECORD IN FILE
// writes 17 records; the 18th mark starts it without that click, and the
// click that follows is already RECORD IN FILE. Were the fit to start at the
// 17th, the FIT click would leave the menu with nothing recorded; were it to
// wait after the 18th, the RECORD click would fall on the marking.
TEST(FitMarkLimits, EighteenMarksStartTheFitAndSeventeenWaitForFit) {
    constexpr int lo = 2200, hi = 2711;  // one channel a pixel
    const struct {
        int peaks;
        bool click_fit;
    } cases[] = {{17, true}, {18, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peaks);
        testing_support::TempFolder folder;  // the spectrum's report opens here
        std::string script = click_channel(2300, lo, hi) + click_channel(2700, lo, hi);
        for (int k = 0; k < c.peaks; ++k) script += click_channel(2310 + 20 * k, lo, hi);
        if (c.click_fit) script += click_fit_cell();
        const headless_test::ChildRun run = fit_session(script + kRecord, lo, hi);
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(lines_of(folder.read("CO60.$RS")).size(), static_cast<std::size_t>(c.peaks));
        expect_session_messages(lines_of(run.messages), {kLimitsPrompt, kLinearCase, kPeaksPrompt, kWait});
    }
}

// Window 2000..2800 over 512 pixels: about 1.6 channels a pixel. The limits
// are two columns whose channels lie 511 or 512 apart: 512 channels are
// fitted as marked, 513 cut to 512 with the message.
TEST(FitMarkLimits, FiveHundredTwelveChannelsAreFittedAndOneMoreIsCut) {
    constexpr std::int16_t lo = 2000, hi = 2800;
    const auto channel_at = [](int x) { return display::map_pixel_to_channel(static_cast<std::int16_t>(x), 68, 579, hi, lo); };
    for (const int span : {511, 512}) {
        SCOPED_TRACE(span + 1);
        int left = 150, right = 0;
        for (; left < 200 && right == 0; ++left)
            for (int x = left + 1; x <= 579 && right == 0; ++x)
                if (channel_at(x) - channel_at(left) == span) right = x;
        --left;
        ASSERT_NE(right, 0) << "no two columns give that span";
        testing_support::TempFolder folder;
        const std::string script = "click " + std::to_string(left) + " 300\nclick " + std::to_string(right) +
                                   " 300\n" + click_channel(2346, lo, hi) + click_fit_cell() + kRecord;
        const headless_test::ChildRun run = fit_session(script, lo, hi);
        ASSERT_EQ(run.status, 0) << run.messages;
        ASSERT_EQ(lines_of(folder.read("CO60.$RS")).size(), 1u);
        std::vector<std::string> expected = {kLimitsPrompt, kLinearCase, kPeaksPrompt};
        if (span == 512) expected.push_back(kCut);
        expected.push_back(kWait);
        expect_session_messages(lines_of(run.messages), expected);
    }
}

}  // namespace
