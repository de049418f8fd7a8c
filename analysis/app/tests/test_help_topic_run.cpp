// HEL in the program itself: a click on FIT after HEL shows the FIT topic
// of the installed help file in the help window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analysis/display/tests/screen_text.hpp"
#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_fixtures.hpp"

namespace {

constexpr int kFitCell = 12;  // the twelfth command cell of the bar

std::vector<std::string> topic_lines(int topic) {
    std::ifstream in(korlan_test::build_data_folder() / "DUSKANI.TXT", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const auto first = static_cast<std::size_t>(4 * (topic - 1));
    if (lines.size() < first + 4) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(first + 4)};
}

TEST(HelpTopicRun, HelThenFitShowsTheFitTopicOfTheInstalledFile) {
    const std::vector<std::string> expected = topic_lines(kFitCell);
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_EQ(expected[0].rfind("FIT", 0), 0u) << expected[0];

    testing_support::TempFolder folder;
    folder.write("SIM.DAT", korlan_test::simulated_spectrum());
    folder.write("params.dat", "SIM.DAT\r\n");
    korlan_test::RunOptions options;
    // START ANALYSIS, then HEL (row 1, x 530) and FIT (row 1, x 450).
    options.script = "key F2\nclick 530 10\nclick 450 10\n";
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    // The script ends with the help window on the screen, the program waiting for a click.
    ASSERT_EQ(run.status, 3);
    EXPECT_NE(korlan_test::read_file(folder.path() / "messages.log").find("TO CLEAR UP HELP WINDOW, CLICK [RFR]"),
              std::string::npos);
    const auto shown = run.image();
    // The four lines at x 75, one row of 19 pixels each from y 69.
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(screen_text::shows_text(shown, 75, 69 + 19 * row, expected[static_cast<std::size_t>(row)]))
            << "line " << row + 1 << " of the FIT topic";
}

}  // namespace
