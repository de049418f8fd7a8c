// Whole korlan sessions run headless, their message line read back from the
// log line by line and compared in full: the EXP information line with its
// columns, IP with its questions and its record, BGR and FIT with their
// prompts, and QUIT; and the info panel after IP, read off the screen. The
// integration's numbers are worked out here from the counts of the fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/text_lines.hpp"
#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using text_lines::lines_of;

// A plain spectrum from 10 keV at 0.5 keV a channel: a background of 20 to
// 28 counts that wanders from channel to channel, and channels 200..210 as
// written below (a peak on a background falling from 32 to 22).
constexpr int kRegionLow = 200;
const int kRegion[11] = {32, 36, 52, 97, 180, 244, 171, 90, 49, 33, 22};

std::string spectrum(int channels, const char* offset = "10.0") {
    std::ostringstream text;
    text << channels << " 2.0\r\n" << offset << " 0.5 0.0\r\n";
    for (int ch = 1; ch <= channels; ++ch) {
        const bool in_region = ch >= kRegionLow && ch < kRegionLow + 11;
        text << (in_region ? kRegion[ch - kRegionLow] : 20 + (ch * 7) % 9) << (ch % 10 == 0 ? "\r\n" : " ");
    }
    return text.str() + "\r\n";
}

// The frame 68..579 over channels 1..512: channel ch lies at x = 67 + ch.
std::string at_channel(int ch, const char* how = "click") {
    return std::string(how) + " " + std::to_string(67 + ch) + " 250\n";
}

const std::string kStart = "key F2\n", kExpCell = "click 258 10\n", kExpValue = "click 258 29\n",
                  kInfo = "click 560 461\n", kIpCell = "click 420 29\n", kBgrCell = "click 418 10\n",
                  kFitCell = "click 450 10\n", kQuitCell = "click 575 28\n", kYes = "click 573 461\n",
                  kNo = "click 300 300\n", kRecord = "click 385 461\n";

struct Session {
    int status = 0;
    std::vector<std::string> messages;
    std::string report;
    platform::png_test::IndexedImage screen;  // the snapshot "shown.png", when the steps take one
};

Session run_session(int channels, const std::string& steps, const char* offset = "10.0") {
    testing_support::TempFolder folder;
    folder.write("S.DAT", spectrum(channels, offset));
    folder.write("params.dat", "S.DAT\r\n");
    korlan_test::RunOptions options;
    options.script = kStart + steps;
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    Session session{run.status, lines_of(korlan_test::read_file(folder.path() / "messages.log")), {}, {}};
    if (std::filesystem::exists(folder.path() / "S.$RS")) session.report = folder.read("S.$RS");
    if (std::filesystem::exists(folder.path() / "shown.png"))
        session.screen = platform::png_test::read_indexed_png((folder.path() / "shown.png").string());
    return session;
}

// EXP on DEF, then INFO: the low limit as I4 in columns 31-34, the high one
// in columns 38-41.
TEST(SessionMessages, ExpansionInformationLine) {
    const struct {
        int channels;
        std::string preset;  // value-cell clicks and EXP before the information
        const char* line;
    } cases[] = {
        {512, "", "EXPANSION LIMITS IN CHANNELS:    1 -  512"},
        // The second half (value 4) applied; a preset acts once, the value is DEF again.
        {2048, kExpValue + kExpValue + kExpValue + kExpCell, "EXPANSION LIMITS IN CHANNELS: 1025 - 2048"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Session s = run_session(c.channels, c.preset + kExpCell + kInfo);
        EXPECT_EQ(s.status, 3);
        EXPECT_EQ(s.messages, (std::vector<std::string>{"DEFINE EXPANSION LIMITS", c.line}));
    }
}

// IP over channels 200..210 in the linear case, recorded; then BGR through
// three points and FIT of the peak over the background, recorded; QUIT.
TEST(SessionMessages, IntegrationBackgroundAndFitSession) {
    const std::string ip = kIpCell + at_channel(200) + kNo + at_channel(210) + kYes;
    const std::string bgr = kBgrCell + at_channel(150) + at_channel(250) + at_channel(350) + kBgrCell;
    const std::string fit = kFitCell + at_channel(190) + at_channel(222) + at_channel(205) + kFitCell + kRecord;
    const Session s = run_session(512, ip + bgr + fit + kQuitCell + kYes);
    EXPECT_EQ(s.status, 0);
    const std::vector<std::string> before_chi = {
        "DEFINE INTEGRATION LIMITS ( OR CLICK ANY COMMAND )",
        "CANCEL BACKGROUND SUBTRACTION ?",
        "NO BGR HAS BEEN DEFINED. LINEAR CASE ASSUMED",
        "RECORD IT IN FILE ? (Y/N)",
        "MARK UP TO 20 POINTS, CLICK [BGR] OR CLICK [RFR].  MAX ORD",
        "MARK UP TO 20 POINTS AND CLICK [BGR]",
        "MARK LEFT & RIGHT LIMITS ( OR CLICK [FIT] TO EXIT )",
        "MARK UP TO 18 PEAKS AND CLICK [FIT]",
        "PLEASE WAIT ...            NO OF ITTERATIONS =>",
    };
    ASSERT_EQ(s.messages.size(), before_chi.size() + 2) << ::testing::PrintToString(s.messages);
    for (std::size_t i = 0; i < before_chi.size(); ++i) EXPECT_EQ(s.messages[i], before_chi[i]) << i;
    EXPECT_TRUE(std::regex_match(s.messages[before_chi.size()], std::regex("CHI=(0|[1-9][0-9]*)\\.[0-9]")))
        << s.messages[before_chi.size()];
    EXPECT_EQ(s.messages.back(), "ARE YOU SURE YOU WANT TO QUIT? (Y/N)");

    // The integration record, from the counts above. The line through the
    // ends (32 at 200, 22 at 210) falls by one count a channel: 32, 31, ...,
    // 22, summed 297. Gross 1006, so net 709 and error trunc(sqrt(1303)) = 36.
    // Net counts 0 5 22 68 152 217 145 65 25 10 0, first moment 4270:
    // centroid 4270 / 709 + 199 = 205.0226, at 10 + 0.5 x 205.0226 = 112.51 keV.
    std::string record;
    for (const std::string& line : lines_of(s.report))
        if (line.size() >= 74 && line.substr(8, 12) == std::string(12, ' ')) record = line;
    ASSERT_FALSE(record.empty()) << s.report;
    EXPECT_EQ(record.substr(0, 8), "  112.51");
    EXPECT_EQ(record.substr(20, 11), "        709");
    EXPECT_EQ(record.substr(31, 7), "     36");
    EXPECT_EQ(record.substr(38, 12), "         297");
    EXPECT_EQ(record.substr(63, 11), "    205.023");
}

// The info panel after IP, read off the screen: the centroid energy written
// F8.3 below 100 keV and F8.2 from there, of which seven characters show
// (one decimal fewer: the last digit is cut) from x 152, then the net area and its
// error in nine columns. The panel of the single plot (frame from x 68,
// y 57) has its text column at x 88 and its rows at y 88, 111 and 134.
TEST(SessionMessages, InfoPanelShowsTheIntegrationsNumbers) {
    const struct {
        const char* offset;  // keV at channel 0; the centroid is 0.5 keV x 205.0226 above it
        const char* energy;
    } cases[] = {{"10.0", "  112.5"}, {"-50.0", "  52.51"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        const std::string ip = kIpCell + at_channel(200) + kNo + at_channel(210) + "snapshot shown.png\n";
        const Session s = run_session(512, ip, c.offset);
        ASSERT_TRUE(s.screen.ok);
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88, 88, "CENTROID:"));
        // The value's first column, a blank, lies under the label's colon.
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88 + 72, 88, c.energy + 1));
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88 + 128, 88, "keV"));
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88, 111, "NET AREA:"));
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88 + 80, 111, "      709"));
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88, 134, "    +-   "));
        EXPECT_TRUE(screen_text::shows_text(s.screen, 88 + 80, 134, "       36"));
    }
}

}  // namespace
