// The fit results table on the framebuffer: blocks side by side in a full
// plot, one after the other behind "CONTINUE ? (Y/N)" in a half-width plot,
// and its PostScript mirror rendered by Ghostscript.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/fake_services.hpp"
#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/tools/peaks/results_table.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;

namespace {

// Records with the screen layout the program top sets and the screen's fonts.
std::unique_ptr<state::Records> started_records() {
    auto records = headless_test::records_with_screen_fonts();
    headless_test::start_display(records->display);
    return records;
}

using namespace peaks;
using namespace files;

constexpr int kPanel = 12, kBox = 5;
constexpr int kY0 = 57;                  // top of a plot frame under the bar
constexpr int kHeaderTop = kY0 + 19 + 8;  // 84
const std::string kYes = "click 573 461\n", kNo = "click 300 300\n";

// A plot from x0 to x1 under the bar, 0.5 keV a channel.
display::PlotView table_plot(std::int32_t x0, std::int32_t x1) {
    display::PlotView plot;
    plot.frame = {x0, x1, kY0, 0};
    plot.calibration = {0.0f, 0.5f, 0.0f};
    return plot;
}

// Peak p at window index 20 p, width 2, height 1000 p.
std::array<float, 54> peaks_every_twenty() {
    std::array<float, 54> a{};
    for (int p = 1; p <= 18; ++p) {
        a[static_cast<std::size_t>(3 * p - 3)] = 1000.0f * static_cast<float>(p);
        a[static_cast<std::size_t>(3 * p - 2)] = 20.0f * static_cast<float>(p);
        a[static_cast<std::size_t>(3 * p - 1)] = 2.0f;
    }
    return a;
}

// Runs korlan headless on the keys given, drawing peaks_every_twenty() from
// window start 100 in n rows of a plot from x0 to x1 through the screen's services;
// its first line is what the table returned.
headless_test::ChildRun run_screen_table(const std::string& keys, std::int32_t x0, std::int32_t x1, int n) {
    return headless_test::run_headless(keys, [=](std::ostream& out) {
        state::PageCopy page;
        const auto records = started_records();
        display::ScreenServices services(*records);
        const auto a = peaks_every_twenty();
        out << draw_results_table(*records, services, display::DrawingSurface(page), table_plot(x0, x1), 100, n, a,
                                  false)
            << "\n";
    });
}

// Inside the row box of the NET AREA column, row r (1-based), block left L, gap g.
int area_box_pixel(const headless_test::ChildRun& run, int left, int g, int r) {
    return run.pixel(left + 10 * g + 140, kHeaderTop + 19 * r + 15);  // below the row text
}

TEST(ResultsTableDrawing, FullWidthPlotShowsTwoBlocksSideBySide) {
    const auto run = run_screen_table("", 68, 579, 12);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines.at(0), "0");
    EXPECT_EQ(run.messages.find("CONTINUE"), std::string::npos);
    for (const int left : {76, 324}) {
        EXPECT_EQ(run.pixel(left + 3, kY0 + 19 + 20), kPanel) << left;  // outer panel, left margin
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(area_box_pixel(run, left, 8, r), kBox) << left << " row " << r;
    }
    EXPECT_NE(run.pixel(572, kHeaderTop + 30), kPanel);  // nothing beyond the second block
}

TEST(ResultsTableDrawing, HalfWidthPlotAsksBeforeTheSecondBlock) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "YES" : "no");
        const auto run = run_screen_table(yes ? kYes : kNo, 46, 301, 8);
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.lines.at(0), "1");  // the caller learns that the question was asked
        EXPECT_NE(run.messages.find("CONTINUE ? (Y/N)"), std::string::npos);
        // The second block of two rows covers the first in the same place.
        EXPECT_EQ(area_box_pixel(run, 54, 8, 2), kBox);
        EXPECT_EQ(area_box_pixel(run, 54, 8, 3), yes ? kPanel : kBox);
        EXPECT_EQ(area_box_pixel(run, 54, 8, 6), yes ? kPanel : kBox);
    }
}

// The question before the second block is asked through the services handed in.
TEST(ResultsTableDrawing, TheQuestionGoesThroughTheServices) {
    const auto run = headless_test::run_headless("", [](std::ostream& out) {
        state::PageCopy page;
        const auto records = started_records();
        fake_services::FakeServices services;
        services.yes_answers = {display::YesAnswer::elsewhere};
        const auto a = peaks_every_twenty();
        out << draw_results_table(*records, services, display::DrawingSurface(page), table_plot(46, 301), 100, 8, a,
                                  false)
            << " asked " << services.questions << "\n";
        for (const std::string& shown : services.messages) out << "[" << shown << "]\n";
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"1 asked 1", "[CONTINUE ? (Y/N)]", "[ ]"}));
    EXPECT_EQ(run.messages.find("CONTINUE"), std::string::npos);
    EXPECT_EQ(area_box_pixel(run, 54, 8, 3), kBox);  // answered no: the first block stays
}

TEST(ResultsTableDrawing, NarrowPlotStartsTwoPixelsLeftOfTheFrame) {
    const auto run = run_screen_table("", 46, 209, 3);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.pixel(45, kY0 + 19 + 20), kPanel);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(area_box_pixel(run, 44, 2, r), kBox);
    EXPECT_NE(area_box_pixel(run, 44, 2, 4), kBox);  // the panel holds three rows
}

TEST(ResultsTableDrawing, PostScriptMirrorWritesRowsAtTheirLines) {
    testing_support::TempFolder folder;
    const auto run = headless_test::run_headless("", [&](std::ostream&) {
        state::PageCopy page;
        const auto records = started_records();
        display::ScreenServices services(*records);
        const display::DrawingSurface surface(page);
        begin_postscript_file(page, folder.path() / "TABLE.P01", false);
        surface.start_mirror();
        const auto a = peaks_every_twenty();
        draw_results_table(*records, services, surface, table_plot(68, 579), 100, 2, a, false);
        surface.stop_mirror();
        finish_postscript_file(page);
    });
    ASSERT_EQ(run.status, 0);
    const std::string file = plot_test::read_all(folder.path() / "TABLE.P01");
    // Row r's line: int(0.8 (930 - 84) - 0.5) - 15 r; texts 2 below, standing 10 lower.
    // Peak 1: channel 100 + 20 - 1 = 119, 59.5 keV, FWHM 1.665 keV, area int(2 x 1000 x 1.7724539).
    const int text_x = static_cast<int>(0.8 * (76 + 16) + 36.5);  // 110
    const int row1 = 676 - 15 - 2 - 10;
    EXPECT_NE(file.find("  110  649 mt (  59.5    1.67) show"), std::string::npos) << file;
    EXPECT_NE(file.find(rec::I(text_x + 90, 5) + rec::I(row1, 5) + " mt (        3544) show"), std::string::npos);
    EXPECT_NE(file.find("  110  634 mt (  69.5    1.67) show"), std::string::npos);  // peak 2, 15 points lower
    EXPECT_NE(file.find("(NET AREA) show"), std::string::npos);

    const postscript_render::Result rendered = postscript_render::render(folder.path() / "TABLE.P01");
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    EXPECT_EQ(rendered.log.find("Error"), std::string::npos) << rendered.log;
    // The outer panel's left edge at x int(0.8 x 76 + 40.5) = 101, between its top and bottom.
    EXPECT_TRUE(rendered.page.inked_near_point(101 + 40, 650, 1));
    // The area text of row 1 stands right of the FWHM text.
    bool area_inked = false;
    for (int dx = 0; dx < 80 && !area_inked; ++dx) area_inked = rendered.page.inked_near_point(text_x + 90 + 40 + dx, row1 + 3, 1);
    EXPECT_TRUE(area_inked);
}

}  // namespace
