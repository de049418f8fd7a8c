// The help window: one topic of DUSKANI.TXT, the missing-file message, and
// the help file that the installation carries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/app/help_window.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"

namespace {

namespace fs = std::filesystem;
using headless_test::ChildRun;

constexpr int kWhite = 15, kLightRed = 12, kMagenta = 5;

// A folder of its own for the child: the current folder and both fixed folders.
fs::path empty_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("korlan_help_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Line k of the fixture holds "H" in column k, so the drawn lines tell which they were.
void write_fixture(const fs::path& folder, int lines) {
    std::ofstream out(folder / "DUSKANI.TXT", std::ios::binary);
    for (int k = 1; k <= lines; ++k) out << std::string(static_cast<std::size_t>(k - 1), ' ') << "H\r\n";
}

ChildRun show_topic(const fs::path& folder, int topic) {
    return headless_test::run_headless("", [&](std::ostream&) {
        fs::current_path(folder);
        ::setenv("KORLAN_DOS_DIR", folder.c_str(), 1);
        ::setenv("KORLAN_HOME", folder.c_str(), 1);
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        display::ScreenServices services(*records);
        app::show_help_window(*records, services, static_cast<std::int16_t>(topic));
    });
}

int white_in(const ChildRun& run, int x1, int y1, int x2, int y2) {
    int white = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) white += run.pixel(x, y) == kWhite;
    return white;
}

TEST(HelpWindow, TopicThreeDrawsLinesNineToTwelve) {
    const fs::path folder = empty_folder("three");
    write_fixture(folder, 12);
    const ChildRun run = show_topic(folder, 3);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.pixel(45, 100), kLightRed) << "the panel";
    EXPECT_EQ(run.pixel(70, 100), kMagenta) << "the box";
    const int rows[] = {69, 88, 107, 126};
    for (int row = 0; row < 4; ++row) {
        const int line = 9 + row;
        const int x = 75 + 8 * (line - 1);
        const int y = rows[row];
        EXPECT_GT(white_in(run, x, y, x + 7, y + 15), 0) << "line " << line;
        // Nothing else in that row: not the "H" of any other line.
        EXPECT_EQ(white_in(run, 75, y, x - 1, y + 15) + white_in(run, x + 8, y, 570, y + 15), 0) << "line " << line;
    }
    EXPECT_EQ(run.messages, "TO CLEAR UP HELP WINDOW, CLICK [RFR]\n");
    fs::remove_all(folder);
}

TEST(HelpWindow, ATopicBeyondTheFileOrNoFileGivesTheMissingMessage) {
    const fs::path folder = empty_folder("missing");
    write_fixture(folder, 12);
    const ChildRun short_file = show_topic(folder, 4);
    ASSERT_EQ(short_file.status, 0);
    EXPECT_EQ(short_file.messages, "! HELP FILE MISSING OR EMPTY !\n");
    fs::remove(folder / "DUSKANI.TXT");
    const ChildRun no_file = show_topic(folder, 1);
    ASSERT_EQ(no_file.status, 0);
    EXPECT_EQ(no_file.messages, "! HELP FILE MISSING OR EMPTY !\n");
    EXPECT_EQ(no_file.pixel(45, 100), 0) << "no window without the file";
    fs::remove_all(folder);
}

TEST(HelpWindow, TheInstalledHelpFileHasTwentyFiveTopics) {
    std::ifstream in(headless_test::build_data_folder() / "DUSKANI.TXT", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(!line.empty() && line.back() == '\r') << "DOS line ends";
        line.pop_back();
        EXPECT_LE(line.size(), 60u) << line;
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 100u);
    // Topic k belongs to command cell k of the bar: FIT is 12, QUIT 23.
    EXPECT_EQ(lines[4 * 11].rfind("FIT", 0), 0u) << lines[4 * 11];
    EXPECT_EQ(lines[4 * 22].rfind("QUIT", 0), 0u) << lines[4 * 22];
    EXPECT_EQ(lines[0].rfind("RMV", 0), 0u);
    // Topic 25, the last, is shown like any other.
    const fs::path folder = empty_folder("installed");
    fs::copy_file(headless_test::build_data_folder() / "DUSKANI.TXT", folder / "DUSKANI.TXT");
    EXPECT_EQ(show_topic(folder, 25).messages, "TO CLEAR UP HELP WINDOW, CLICK [RFR]\n");
    fs::remove_all(folder);
}

// Facts of the commands the topics must get right: the search finds the most
// peaks at sensitivity 5 (the lowest threshold), START ANALYSIS clears the
// backgrounds, RST draws nothing, "|" alone is written plainly.
TEST(HelpWindow, TheInstalledTopicsStateTheCommandsRightly) {
    std::ifstream in(headless_test::build_data_folder() / "DUSKANI.TXT", std::ios::binary);
    std::vector<std::string> topics(26);
    int number = 0;
    for (std::string line; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number / 4 + 1 < 26) topics[static_cast<std::size_t>(number / 4 + 1)] += line + " ";
    }
    struct Fact {
        int topic;
        std::string_view says, never_says;
    };
    const Fact facts[] = {
        {9, "5 FINDS THE MOST", "1 FINDS THE MOST"},
        {2, "CLEARS THE BACKGROUNDS", "BACKGROUNDS AND REPORTS STAY"},
        {10, "| IS THEN H-BAR", "| GIVES H-BAR"},
        {25, "STAYS UNTIL THE NEXT REDRAW", "CLEAR THE PEAK MARKS"},
    };
    for (const Fact& fact : facts) {
        const std::string& text = topics[static_cast<std::size_t>(fact.topic)];
        EXPECT_NE(text.find(fact.says), std::string::npos) << "topic " << fact.topic << ": " << text;
        EXPECT_EQ(text.find(fact.never_says), std::string::npos) << "topic " << fact.topic << ": " << text;
    }
}

}  // namespace
