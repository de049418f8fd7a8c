// The peak info panel: its value texts, its corners on the screen for a full
// and a narrow plot frame, and its PostScript twin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_info_panel.hpp"

using namespace state;
using namespace identify;
using namespace files;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

TEST(PeakInfoPanel, CentroidShowsOneDecimalLessThanItsFormat) {
    EXPECT_EQ(centroid_text(59.541f), "  59.54");
    EXPECT_EQ(centroid_text(661.657f), "  661.6");
    EXPECT_EQ(centroid_text(12345.6f), " 12345.");
}

struct Corners {
    int left, right, top, bottom;
};

// Panel at x0 + m .. x0 + m + 2m + 158, y0 + h + 4 .. + 75 (h = 19).
void expect_panel(const ChildRun& run, const Corners& c) {
    const int mid_y = (c.top + c.bottom) / 2, mid_x = (c.left + c.right) / 2;
    EXPECT_EQ(run.pixel(c.left - 1, mid_y), 0);
    EXPECT_NE(run.pixel(c.left + 3, mid_y), 0);
    EXPECT_EQ(run.pixel(c.right + 1, mid_y), 0);
    EXPECT_NE(run.pixel(c.right - 3, mid_y), 0);
    EXPECT_EQ(run.pixel(mid_x, c.top - 1), 0);
    EXPECT_EQ(run.pixel(mid_x, c.top + 3), 12);
    EXPECT_EQ(run.pixel(mid_x, c.bottom + 1), 0);
    EXPECT_EQ(run.pixel(c.left + 5, c.bottom - 3), 12);
    // The chamfered corner stays dark.
    EXPECT_EQ(run.pixel(c.left, c.top), 0);
    EXPECT_EQ(run.pixel(c.right, c.bottom), 0);
}

TEST(PeakInfoPanel, CornersOfAFullAndANarrowFrame) {
    const ChildRun run = run_headless("", [](std::ostream&) {
        state::PageCopy page;
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        const display::DrawingSurface surface(page);
        show_peak_info(*records, surface, 661.657f, -42, 7, {68, 579, 57, 0});
        show_peak_info(*records, surface, 59.541f, 123456, 351, {300, 450, 250, 0});
    });
    ASSERT_EQ(run.status, 0);
    expect_panel(run, {78, 256, 80, 155});
    expect_panel(run, {302, 464, 273, 348});
    // The value boxes (colour 5) start 72 pixels after the text column.
    EXPECT_EQ(run.pixel(88 + 72 + 3, 88 + 4), 5);
    EXPECT_EQ(run.pixel(304 + 72 + 3, 281 + 4), 5);
}

// White pixels in a text column of one row of the panel, above the box's white bottom edge.
int white_in_column(const ChildRun& run, int x, int y) {
    int n = 0;
    for (int dy = 0; dy < 14; ++dy)
        for (int dx = 0; dx < 8; ++dx) n += run.pixel(x + dx, y + dy) == 15 ? 1 : 0;
    return n;
}

TEST(PeakInfoPanel, NumbersStandRightAlignedInNineColumns) {
    const ChildRun run = run_headless("", [](std::ostream&) {
        state::PageCopy page;
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        show_peak_info(*records, display::DrawingSurface(page), 661.657f, -42, 7,
                       {68, 579, 57, 0});
    });
    ASSERT_EQ(run.status, 0);
    // Net row at y 88 + 23, numbers from x 88 + 80: "      -42".
    const int y = 88 + 23, x = 88 + 80;
    for (int column = 0; column < 6; ++column) EXPECT_EQ(white_in_column(run, x + 8 * column, y), 0) << column;
    for (int column = 6; column < 9; ++column) EXPECT_GT(white_in_column(run, x + 8 * column, y), 0) << column;
    // Error row: only the last column holds a digit.
    EXPECT_EQ(white_in_column(run, x + 8 * 7, y + 23), 0);
    EXPECT_GT(white_in_column(run, x + 8 * 8, y + 23), 0);
    // The texts themselves: labels at the text column, the centroid 64 and
    // the numbers 80 pixels after it, rows 23 apart. The centroid's two
    // leading blanks leave the colon of "CENTROID:" under them.
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88, 88, "CENTROID:"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88 + 64 + 16, 88, "661.6"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88 + 128, 88, "keV"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88, 111, "NET AREA:"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88 + 80, 111, "      -42"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88, 134, "    +-"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, 88 + 80, 134, "        7"));
}

TEST(PeakInfoPanel, PostScriptOutlinesAndTexts) {
    const auto path = plot_test::temp_file("INFO.P01");
    const ChildRun run = run_headless("", [&](std::ostream&) {
        state::PageCopy page;
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        const display::DrawingSurface surface(page);
        ASSERT_TRUE(begin_postscript_file(page, path, false));
        surface.start_mirror();
        show_peak_info(*records, surface, 661.657f, 800, 34, {68, 579, 57, 0});
        surface.stop_mirror();
        finish_postscript_file(page);
    });
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> records = plot_test::body_records(plot_test::read_all(path));
    // Panel from page x int(0.8*78+40.5) = 102 to int(0.8*256+40.5) = 245,
    // q1 = int(0.8*(930-80)-0.5) = 679, q2 = int(679-0.8*75-0.5) = 618.
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[0], "  245  620 mt");
    EXPECT_EQ(records[1].substr(0, 13), "  243  618 lt");
    // Centroid row: text x t = int(0.8*88+40.5) = 110, box top b1 = 674, texts at b1 - 2
    // standing below it (the text writer lowers by h/2 + 1 = 10).
    auto has = [&](const std::string& record) {
        for (const std::string& r : records)
            if (r == record) return true;
        return false;
    };
    EXPECT_TRUE(has("  110  662 mt (CENTROID:) show"));
    EXPECT_TRUE(has("  161  662 mt (  661.6) show"));
    EXPECT_TRUE(has("  212  662 mt (keV) show"));
    // Further rows 16 page units apart, numbers at t + 64.
    EXPECT_TRUE(has("  110  646 mt (NET AREA:) show"));
    EXPECT_TRUE(has("  174  646 mt (      800) show"));
    EXPECT_TRUE(has("  110  630 mt (    +-   ) show"));
    EXPECT_TRUE(has("  174  630 mt (       34) show"));
    // The centroid box: x int(0.8*160+42.1) = 170 to int(0.8*245+40.5) = 236,
    // bottom int(674-0.8*20-0.5) = 657; its outline starts at the right edge.
    EXPECT_TRUE(has("  236  659 mt"));
    EXPECT_TRUE(has("  234  657 lt  172  657 lt  170  659 lt  170  672 lt"));
    const postscript_render::Result rendered = postscript_render::render(path);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    int inked = 0;
    for (int y = 0; y < rendered.page.height; ++y)
        for (int x = 0; x < rendered.page.width; ++x) inked += rendered.page.inked(x, y) ? 1 : 0;
    EXPECT_GT(inked, 200);
}

}  // namespace
