// The element symbol typed on the message line: the lines of that element
// listed, or the messages for an unknown symbol and an empty range.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/xray_line_storage.hpp"
#include "analysis/tools/identify/xray_lists.hpp"
#include "devlib/screen/input.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace identify;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

constexpr float kFixtureFwhm = 0.2f;  // keV, the reference FWHM the lines are listed at

// Fe and U only, their K and L lines in eV.
void put_fixture_bank(LabelRecords& labels) {
    XrfDataBank& xrf_data_bank = labels.xrf_data_bank;
    xrf_data_bank.clear();
    const std::int32_t iron[10] = {70101, 6404, 6391, 7058, 0, 705, 0, 718, 0, 0};
    const std::int32_t uranium[10] = {85032, 0, 0, 0, 0, 13615, 13439, 17220, 16428, 20167};
    for (int column = 1; column <= 10; ++column) {
        xrf_data_bank.at(26, column) = iron[column - 1];
        xrf_data_bank.at(92, column) = uranium[column - 1];
    }
    labels.xrf_data_bank_loaded = true;
}

struct Asked {
    std::unique_ptr<Records> records;
    bool listed = false;
};

// In the child: fresh records with the screen fonts and the fixture bank, asked
// with the plot window of channels 1 .. 30 starting at `low_kev`.
Asked ask_in_window(float low_kev) {
    auto records = headless_test::records_with_screen_fonts();
    display::ScreenServices services(*records);
    headless_test::start_display(records->display);
    put_fixture_bank(records->labels);
    const bool listed =
        identify::ask_element_lines(*records, services, {1, 30, low_kev - 1.0f, 1.0f, 0.0f}, kFixtureFwhm);
    return {std::move(records), listed};
}

// Types the keys, asks with the plot window 1 keV .. 30 keV, reports N and the entries.
ChildRun ask_with(const std::string& keys, float low_kev = 1.0f) {
    return run_headless(keys, [low_kev](std::ostream& out) {
        const Asked asked = ask_in_window(low_kev);
        out << (asked.listed ? 1 : 0) << "\n";
        if (!asked.listed) return;
        const identify::XrayLineTable lines = stored_xray_lines(asked.records->labels.xray_line_table);
        for (int i = 1; i <= lines.count(); ++i) out << lines.entry(i).energy_ev << " " << lines.entry(i).code << "\n";
    });
}

TEST(ElementLinesPrompt, TypedSymbolsListTheirLines) {
    const ChildRun iron = ask_with("type fE\nkey Enter\n");
    ASSERT_EQ(iron.status, 0);
    ASSERT_EQ(iron.lines.size(), 3u);
    EXPECT_EQ(iron.lines[0], "1");
    EXPECT_EQ(iron.lines[1], "6404 -2611");
    EXPECT_EQ(iron.lines[2], "7058 2613");
    EXPECT_NE(iron.messages.find("ENTER DESIRED ELEMENT:\n"), std::string::npos);

    const ChildRun uranium = ask_with("type u\nkey Enter\n");
    ASSERT_EQ(uranium.status, 0);
    ASSERT_GE(uranium.lines.size(), 2u);
    EXPECT_EQ(uranium.lines[0], "1");
    EXPECT_EQ(uranium.lines[1], "13615 9215");  // column order, not sorted
}

TEST(ElementLinesPrompt, UnknownSymbolEscapeAndEmptyRange) {
    const ChildRun unknown = ask_with("type Xx\nkey Enter\n");
    ASSERT_EQ(unknown.status, 0);
    EXPECT_EQ(unknown.lines, std::vector<std::string>{"0"});
    EXPECT_NE(unknown.messages.find("NO SUCH ELEMENT EXISTS\n"), std::string::npos);

    const ChildRun escaped = ask_with("type F\nkey Esc\n");
    ASSERT_EQ(escaped.status, 0);
    EXPECT_EQ(escaped.lines, std::vector<std::string>{"0"});

    const ChildRun beyond = ask_with("type Fe\nkey Enter\n", 40.0f);  // window 40..69 keV
    ASSERT_EQ(beyond.status, 0);
    EXPECT_EQ(beyond.lines, std::vector<std::string>{"0"});
    EXPECT_NE(beyond.messages.find("NO X-RAYS IN THIS RANGE"), std::string::npos);
}

TEST(ElementLinesPrompt, LettersAreEchoedInTheirCells) {
    const testing_support::TempFolder folder;
    const std::string shot = (folder.path() / "echo.png").string();
    const ChildRun run = run_headless("type fe\nsnapshot echo.png\nkey Esc\n", [&](std::ostream& out) {
        std::filesystem::current_path(folder.path());
        out << (ask_in_window(1.0f).listed ? 1 : 0) << "\n";
    });
    ASSERT_EQ(run.status, 0);
    const platform::png_test::IndexedImage image = platform::png_test::read_indexed_png(shot);
    ASSERT_TRUE(image.ok);
    // Cells from x 27 + 263 = 290 and 298, top 454; white letters from row 456.
    int white_first = 0, white_second = 0;
    for (int y = 454; y < 468; ++y)
        for (int x = 0; x < 8; ++x) {
            white_first += image.index_at(290 + x, y) == 15 ? 1 : 0;
            white_second += image.index_at(298 + x, y) == 15 ? 1 : 0;
        }
    EXPECT_GT(white_first, 0);
    EXPECT_GT(white_second, 0);
}

// 480 + 19 div 6 - 1.5 * 19 = 454.5, truncated as a whole: the cursor waits
// at row 454 beside the cell of the next letter (27 + 271 + 8 after one letter).
TEST(ElementLinesPrompt, CursorWaitsOnTheEntryRow) {
    const ChildRun run = run_headless("type F\nkey Esc\n", [](std::ostream& out) {
        ask_in_window(1.0f);
        std::int32_t x = 0, y = 0;
        get_mouse_state(x, y);
        out << x << " " << y << "\n";
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{"306 454"});
}

}  // namespace
