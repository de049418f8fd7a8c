// Labels over a plot: peak energies in white and X-ray lines in their
// element's colour, each with its leader line down to the curve, AUTOLIST,
// and the PostScript label records rendered by Ghostscript.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/xray_line_storage.hpp"
#include "analysis/tools/identify/tests/label_test_records.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace identify;
using namespace files;

namespace {

// Frame 68..579 x 57..423 over channels 1..1024 of 1.5 keV, counts 0..2000:
// flat 50 with 1250 counts at channel 300.
constexpr int kX0 = 68, kX1 = 579, kY0 = 57, kY1 = 423;

void fill_plot(Records& records) {
    for (int ch = 1; ch <= 1024; ++ch) records.spectra.work.counts[ch] = ch == 300 ? 1250 : 50;
    records.spectra.current_name.assign("LABELS.DAT");
}

void draw_labels(Records& records, bool xray) {
    display::ScreenServices services(records);
    label_lines_and_identify(records, services, display::DrawingSurface(records.page),
                             {{kX0, kX1, kY0, kY1}, 1, 1024, 0, 2000, scale_linear, {0.0f, 1.5f, 0.0f}}, xray);
}

// Pixel column of a channel and row height of a count, as the curve maps them.
int column_of(int ch) { return kX0 + static_cast<int>((ch - 1) * 511.0 / 1023.0 + 0.5 * 511.0 / 1023.0); }
int height_of(int counts) { return static_cast<int>(counts * 366.0 / 2000.0 + 0.5); }

int count_colour(const ChildRun& run, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += run.pixel(x, y) == colour ? 1 : 0;
    return n;
}

TEST(PeakLabelsOnPlot, EnergyLabelLeaderLineAndAutolist) {
    const testing_support::TempFolder folder;
    const ChildRun run = run_headless("", [](std::ostream&) {
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        fill_plot(*records);
        records->labels.peak_list.set_count(1);
        records->labels.peak_list.set_position_tenths(1, 3000);  // 450 keV
        draw_labels(*records, false);
    });
    ASSERT_EQ(run.status, 0);
    const int x = column_of(300);
    const int off = height_of(1250);
    const int top = kY1 - 16 - 19 - off;    // Y1 - s - h - OFF
    const int from = kY1 - off - 2;         // two pixels above the curve
    const int to = top + 2 * 19 / 3;        // under the label
    for (int y = to; y <= from; ++y) EXPECT_EQ(run.pixel(x, y), 15) << y;
    EXPECT_NE(run.pixel(x, from + 1), 15);
    // " 450.0" counts five characters: it starts at x + 4*5 - 48 and its
    // visible characters lie over x.
    EXPECT_GT(count_colour(run, 15, x + 20 - 48 + 8, top, x + 20 - 48 + 47, top + 12), 20);
    EXPECT_EQ(count_colour(run, 15, x + 20 - 48 + 48, top, x + 20 - 48 + 60, top + 10), 0);
    // The text around the leader line, which ends in the label's fourth column.
    EXPECT_TRUE(screen_text::shows_text(run.screen, x + 20 - 48, top, " 45"));
    EXPECT_TRUE(screen_text::shows_text(run.screen, x + 20 - 48 + 32, top, ".0"));
    const std::string autolist = folder.read("AUTOLIST");
    EXPECT_EQ(autolist.substr(0, 3), "2\r\n");
    EXPECT_NE(autolist.find("300.0"), std::string::npos);
    EXPECT_NE(autolist.find("450.000"), std::string::npos);
}

// Counts limits at the ends of 32 bits (a spectrum reaching +-2^31): the
// range is taken whole, so a count of 0 stands half way up the frame, and a
// range of none at the top is raised no further than the largest count.
TEST(PeakLabelsOnPlot, CountLimitsAtTheEndsOf32BitsKeepTheLabelInTheFrame) {
    constexpr std::int32_t kLowest = INT32_MIN, kHighest = INT32_MAX;
    struct Case {
        std::int32_t ylo, yhi, counts;
        int off;  // height of the label's counts above the bottom row
    };
    for (const Case& c : {Case{kLowest, kHighest, 0, 183}, Case{kLowest, kHighest, kHighest, 366},
                          Case{kHighest, kHighest, kHighest, 0}, Case{kHighest - 1, kLowest, kHighest - 1, 0}}) {
        const testing_support::TempFolder folder;
        const ChildRun run = run_headless("", [c](std::ostream&) {
            auto records = headless_test::records_with_screen_fonts();
            headless_test::start_display(records->display);
            fill_plot(*records);
            records->spectra.work.counts[300] = c.counts;
            records->labels.peak_list.set_count(1);
            records->labels.peak_list.set_position_tenths(1, 3000);
            display::ScreenServices services(*records);
            label_lines_and_identify(*records, services, display::DrawingSurface(records->page),
                                     {{kX0, kX1, kY0, kY1}, 1, 1024, c.ylo, c.yhi, scale_linear, {0.0f, 1.5f, 0.0f}},
                                     false);
        });
        ASSERT_EQ(run.status, 0) << c.ylo << " .. " << c.yhi;
        const int x = column_of(300);
        const int top = std::clamp(kY1 - 16 - 19 - c.off, kY0 + 2, kY1);
        const int from = std::clamp(kY1 - c.off - 2, kY0 + 1, kY1 - 1);
        const int to = top + 2 * 19 / 3;
        for (int y = std::min(from, to); y <= std::max(from, to); ++y)
            EXPECT_EQ(run.pixel(x, y), 15) << c.ylo << " .. " << c.yhi << " row " << y;
    }
}

TEST(PeakLabelsOnPlot, AutolistIsReplacedWholeNotRewrittenInPlace) {
    // A reader that holds the old list (here a second name of it) goes on
    // seeing it whole; the new list takes the name only once it is complete.
    const testing_support::TempFolder folder;
    folder.write("AUTOLIST", "2\r\n    100.0      150.000\r\n");
    std::filesystem::create_hard_link(folder.path() / "AUTOLIST", folder.path() / "OLDLIST");
    const ChildRun run = run_headless("", [](std::ostream&) {
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        fill_plot(*records);
        records->labels.peak_list.set_count(1);
        records->labels.peak_list.set_position_tenths(1, 3000);
        draw_labels(*records, false);
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(folder.read("OLDLIST"), "2\r\n    100.0      150.000\r\n");
    EXPECT_NE(folder.read("AUTOLIST").find("450.000"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AUTOLIST", "OLDLIST"}));  // no scratch file left
}

void put_iron(Records& records) {
    XrfDataBank& xrf_data_bank = records.labels.xrf_data_bank;
    xrf_data_bank.clear();
    const std::int32_t iron[10] = {70101, 6404, 6391, 7058, 0, 705, 0, 718, 0, 0};
    for (int column = 1; column <= 10; ++column) xrf_data_bank.at(26, column) = iron[column - 1];
    records.labels.xrf_data_bank_loaded = true;
}

TEST(XrayLabelsOnPlot, ColouredByElementOrRefusedWhenNothingIsListed) {
    const ChildRun run = run_headless("", [](std::ostream&) {
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        fill_plot(*records);
        put_iron(*records);
        identify::XrayLineTable lines;
        lines.append({6404, -2611});
        store_xray_lines(records->labels.xray_line_table, lines);
        draw_labels(*records, true);
    });
    ASSERT_EQ(run.status, 0);
    // Fe Kα* at channel int(6.404 / 1.5 + 0.499) = 4: colour 12 (Z mod 10 = 6).
    const int x = column_of(4);
    const int top = kY1 - 16 - 19 - height_of(50);
    EXPECT_GT(count_colour(run, 12, x - 24, top, x + 24, top + 13), 20);
    EXPECT_TRUE(screen_text::shows_text(run.screen, x + 4 * 6 - 48, top, "Fe ", 12));
    EXPECT_TRUE(screen_text::shows_text(run.screen, x + 4 * 6 - 48 + 32, top, "\x98*", 12));
    EXPECT_EQ(run.pixel(x, kY1 - height_of(50) - 2), 12);

    const ChildRun empty = run_headless("", [](std::ostream&) {
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        fill_plot(*records);
        store_xray_lines(records->labels.xray_line_table, {});
        draw_labels(*records, true);
    });
    EXPECT_NE(empty.messages.find("NO IDENTIFICATION WAS POSSIBLE. TRY AGAIN"), std::string::npos);
}

TEST(LabelsInPostScript, LabelRecordsAndRenderedPage) {
    const testing_support::TempFolder folder;
    const auto path = folder.path() / "LABELS.P01";
    const ChildRun run = run_headless("", [&](std::ostream&) {
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        fill_plot(*records);
        put_iron(*records);
        records->labels.peak_list.set_count(1);
        records->labels.peak_list.set_position_tenths(1, 3000);
        identify::XrayLineTable lines;
        lines.append({6404, 2611});
        store_xray_lines(records->labels.xray_line_table, lines);
        ASSERT_TRUE(begin_postscript_file(records->page, path, false));
        const display::DrawingSurface surface(records->page);
        surface.start_mirror();
        draw_labels(*records, true);
        surface.stop_mirror();
        finish_postscript_file(records->page);
    });
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> records = plot_test::body_records(plot_test::read_all(path));
    const int x = column_of(300), top = kY1 - 35 - height_of(1250), from = kY1 - height_of(1250) - 2;
    const int xp = static_cast<int>(0.8 * x + 41.5);
    const int ylp = static_cast<int>(0.8 * (930 - top) + 3.5);
    const int ytp = static_cast<int>(0.8 * (930 - from) + 2.0);
    auto format5 = [](int v) {
        std::string s = std::to_string(v);
        return std::string(5 - s.size(), ' ') + s;
    };
    const std::string leader = format5(xp) + format5(ylp - 12) + " mt" + format5(xp) + format5(ytp) + " lt";
    // The X-ray pass, then the peak labels under it.
    std::vector<std::string> expected_order = {" 1 1 1 0 setcmykcolor", " 0.2 setlinewidth [2] 0 setdash ",
                                               "/Helvetica F12", "/Symbol F12", "stroke",
                                               " 1 setlinewidth [] 0 setdash", " 1 1 1 0 setcmykcolor",
                                               " 0.2 setlinewidth [2] 0 setdash ", "/Helvetica F12", leader,
                                               "stroke", " 1 setlinewidth [] 0 setdash"};
    std::size_t at = 0;
    for (const std::string& record : records)
        if (at < expected_order.size() && record == expected_order[at]) ++at;
    EXPECT_EQ(at, expected_order.size()) << "missing from: " << expected_order[std::min(at, expected_order.size() - 1)];
    // The peak label " 450.0" (counted five characters) at xp - int(7 * 2.784 + 0.5).
    const std::string text = format5(xp - 19) + format5(ylp - 10) + " mt ( 450.0) show";
    EXPECT_NE(std::find(records.begin(), records.end(), text), records.end()) << text;
    const postscript_render::Result rendered = postscript_render::render(path);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
}

}  // namespace
