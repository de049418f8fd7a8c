// The command reader driven by scripted clicks: command codes, value cells
// stepping and wrapping in place, plot clicks with their cursor and read-out,
// help mode and the message-line requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

// Screen colour numbers, compared directly with what get_pixel and run.pixel return.
constexpr int kBlack = 0, kRed = 4, kYellow = 14, kWhite = 15;

// Records whose value cells stand as START ANALYSIS leaves them.
std::unique_ptr<Records> started_records() {
    // The fonts and records come first, because start_display works on the display part of those
    // records. Every later read changes them in place.
    auto records = headless_test::records_with_screen_fonts();
    headless_test::start_display(records->display);
    return records;
}

// State carried from one read to the next within a run. A slot, active spectrum or channel stays
// until a click delivers another, so a report may show a value from an earlier read; channel -1
// means that no plot click has given one yet. The count, mode and slot are what the reader is told
// before each click.
struct Reading {
    std::unique_ptr<Records> records = started_records();
    rec::FixedText<4> code;
    std::int16_t count = 3, mode = 0, button = 0;
    std::int32_t slot = 1, active = 0, channel = -1;
    bool in_plot = false, on_line = false;
};

// One call of the reader; the report line holds what it returned.
std::string read_once(Reading& r, std::int16_t request) {
    // Blanked before every call, so that a click without a command reports an empty code and not
    // the one from the read before.
    r.code.assign("    ");
    const ClickRequest asked = click_request_of(request);
    ClickContext context{r.count, r.mode, r.slot};
    const Click click = read_click(*r.records, asked, context);
    // The reader changes the mode through the context (1 after a left plot click, 0 after a right
    // one), so it has to be copied back for the next call to start from it.
    r.mode = context.click_mode;
    take_click_code(r.code, click);
    r.button = click_button(click, asked);
    // Only a click that carries a spectrum changes the active one; otherwise the earlier value
    // stands.
    if (const auto spectrum = click_spectrum(click)) r.active = *spectrum;
    const auto* point = std::get_if<PlotPoint>(&click);
    r.in_plot = point != nullptr;
    r.on_line = is_message_line_click(click, asked);
    // The channel is optional even for a plot click, hence the second test before it is
    // dereferenced.
    if (point != nullptr) {
        r.slot = point->slot;
        if (point->channel) r.channel = *point->channel;
    }
    // The tests match pieces of this line, such as "code= button=35" or "active=1 ", so field
    // order and single spaces matter. The code must stay first, because code_of cuts it out by
    // position.
    return "code=" + r.code.trimmed() + " button=" + std::to_string(r.button) + " mode=" + std::to_string(r.mode) +
           " slot=" + std::to_string(r.slot) + " active=" + std::to_string(r.active) +
           " channel=" + std::to_string(r.channel) + " plot=" + std::to_string(r.in_plot) +
           " line=" + std::to_string(r.on_line);
}

// Skips the five characters of "code=" and takes all up to the first space: in "code=BGR button=1"
// the space is at 8, so 3 characters remain. With a blank code the space is at 5 and the result is
// empty.
std::string code_of(const std::string& report) { return report.substr(5, report.find(' ') - 5); }

// Two plot frames over spectra 1 and 2, the second shifted right by 20 pixels.
void set_up_two_plots(Records& records) {
    // Stands for a drawn screen without drawing one: the reader gets the frames, channel windows
    // and calibrations it needs to turn a pixel into a slot, a channel and an energy.
    DisplayRecords& display = records.display;
    display.list.count = 2;
    display.list.spectrum[1] = 1;
    display.list.spectrum[2] = 2;
    SlotFrames& f = display.frames;
    // The frames share no row (60..240 and 260..420), so y alone tells which was clicked. Both are
    // 400 wide, and the shift makes x 300 in frame 1 and x 320 in frame 2 the same relative place,
    // the middle.
    f.x0[1] = 100, f.x1[1] = 500, f.y0[1] = 60, f.y1[1] = 240;
    f.x0[2] = 120, f.x1[2] = 520, f.y0[2] = 260, f.y1[2] = 420;
    display.windows.low[1] = 1, display.windows.high[1] = 4096;
    display.windows.low[2] = 1, display.windows.high[2] = 1024;
    records.spectra.calibration.b[1] = 0.5f;
    records.spectra.calibration.b[2] = 2.0f;
    records.spectra.calibration.nch[1] = 4096;
    records.spectra.calibration.nch[2] = 1024;
}

// Builds one script line for each point, "click 58 10" for {58, 10}. The verb "rclick" gives the
// right button. Pieces are joined with + in the order in which the reader is to meet them.
std::string clicks(const std::vector<std::pair<int, int>>& points, const char* verb = "click") {
    std::string script;
    for (const auto& [x, y] : points) script += std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return script;
}

// All cells are clicked in one run, one read for each click. This needs every point to hit a
// command cell: a miss would make the reader wait on for the next click, and all later reports
// would move up by one.
TEST(CommandReader, EachCommandCellYieldsItsCode) {
    struct Cell {
        const char* code;
        int x, y;
    };
    // Rows at y 10 and y 28 are the upper and lower line of the bar. The last four points also
    // probe the rows' own limits: y 1 and 18 still belong to the upper row and y 37 to the lower
    // one, while the next test shows y 0, 19 and 38 hitting nothing.
    const std::vector<Cell> cells = {
        {"RMV", 58, 10},  {"NEW", 90, 10},  {"DS", 126, 10},  {"YSC", 170, 10}, {"MOD", 214, 10}, {"EXP", 258, 10},
        {"REV", 290, 10}, {"COM", 322, 10}, {"PFI", 350, 10}, {"TXT", 382, 10}, {"BGR", 418, 10}, {"FIT", 450, 10},
        {"MVL", 490, 10}, {"HEL", 530, 10}, {"COP", 574, 10}, {"ADD", 58, 28},  {"OVL", 90, 28},  {"RET", 290, 28},
        {"RFR", 322, 28}, {"IP", 418, 28},  {"MVR", 490, 28}, {"MVC", 530, 28}, {"QUI", 574, 28},
        // Cell edges: the last column of one cell and the first of the next.
        {"RMV", 74, 1},   {"NEW", 75, 18},  {"COP", 594, 10}, {"QUI", 555, 37},
    };
    std::vector<std::pair<int, int>> points;
    for (const Cell& c : cells) points.emplace_back(c.x, c.y);
    const ChildRun run = run_headless(clicks(points), [&](std::ostream& out) {
        Reading r;
        for (std::size_t i = 0; i < cells.size(); ++i) out << read_once(r, 0) << "\n";
    });
    ASSERT_EQ(run.status, 0);
    // Stops the test on a count mismatch, since the loop below indexes run.lines by cell.
    ASSERT_EQ(run.lines.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(code_of(run.lines[i]), cells[i].code) << cells[i].x << "," << cells[i].y;
        // The space after the 1 keeps a number such as 12 from matching.
        EXPECT_NE(run.lines[i].find("active=1 "), std::string::npos) << "the selector value is the active spectrum";
    }
}

// The misses are, in turn, a gap between DS and YSC, the line between the rows, the lines above
// and below the bar, and a column right of the last cell. A reader that returned on one of them
// would report something other than BGR.
TEST(CommandReader, ClicksOnGapsAndRowLinesAreIgnored) {
    // Each of the first five clicks hits no cell; the reader waits on for the sixth.
    const ChildRun run = run_headless(clicks({{150, 10}, {58, 19}, {58, 0}, {58, 38}, {600, 28}, {418, 10}}),
                                      [](std::ostream& out) {
                                          Reading r;
                                          out << read_once(r, 0) << "\n";
                                      });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(code_of(run.lines[0]), "BGR");
}

// A click on a value cell changes the value but does not end the read, so a single read_once takes
// a whole group of value clicks and returns at the QUI click. The script has seven such groups,
// one for each round of the loop.
TEST(CommandReader, ValueCellsStepAndWrapInPlace) {
    // YSC x5 up (wraps to 1), YSC down once (5), selector down twice from 1 (0 "ALL", then 3),
    // selector up once (0 again), colour up from 11 four times (12..15, then 1),
    // FIT up once, PF down once; each round ends with a click on QUI.
    std::string script = clicks({{170, 28}, {170, 28}, {170, 28}, {170, 28}, {170, 28}, {574, 28}});
    // The right button steps down, the left one up. The values carry over between rounds, so each
    // group starts from the result of the group before.
    script += clicks({{170, 28}}, "rclick") + clicks({{574, 28}});
    script += clicks({{126, 28}, {126, 28}}, "rclick") + clicks({{574, 28}});
    script += clicks({{126, 28}, {574, 28}});
    script += clicks({{385, 28}, {385, 28}, {385, 28}, {385, 28}, {385, 28}, {574, 28}});
    script += clicks({{450, 28}, {574, 28}});
    script += clicks({{350, 28}}, "rclick") + clicks({{574, 28}});
    const ChildRun run = run_headless(script, [](std::ostream& out) {
        Reading r;
        auto values = [&r] {
            std::string text;
            // The value array is used from index 1. Each number is followed by a space, also the
            // last, which is why the expected strings end in one.
            for (int i = 1; i <= kSpinnerCount; ++i) text += std::to_string(r.records->display.spinners.value[i]) + " ";
            return text;
        };
        for (int round = 0; round < 7; ++round) {
            read_once(r, 0);
            out << values() << "\n";
        }
    });
    ASSERT_EQ(run.status, 0);
    // Columns are the spinners in index order: first the selector, second YSC, fifth PF, sixth
    // colour, seventh FIT. For the selector, two steps down from 1 go by way of 0 to 3, which
    // equals the count in Reading, and one step up from 3 returns to 0.
    const std::vector<std::string> expected = {
        "1 1 1 1 5 11 1 ", "1 5 1 1 5 11 1 ", "3 5 1 1 5 11 1 ", "0 5 1 1 5 11 1 ",
        "0 5 1 1 5 1 1 ",  "0 5 1 1 5 1 2 ",  "0 5 1 1 4 1 2 ",
    };
    EXPECT_EQ(run.lines, expected);
    EXPECT_NE(run.messages.find("AUTO PEAK ANALYSIS IN DEFINED RANGE"), std::string::npos);
    // The stepped cells are repainted red with their white text.
    EXPECT_EQ(run.pixel(110, 22), kRed);   // selector
    EXPECT_EQ(run.pixel(157, 22), kRed);   // YSC
    EXPECT_EQ(run.pixel(387, 28), 1);      // the swatch in colour 1
    // Counts white pixels in the 32 by 8 area of the YSC text. A threshold is enough to show that
    // text is there, without tying the test to the shape of the glyphs.
    int white = 0;
    for (int x = 155; x <= 186; ++x)
        for (int y = 24; y <= 31; ++y) white += run.pixel(x, y) == kWhite;
    EXPECT_GT(white, 10) << "YSC text redrawn";
}

// Steps once over each end of three ranges: MODE 1..2, EXP 1..16 and PF 1..6. Unlike the selector,
// these have no 0.
TEST(CommandReader, ValueCellsWrapAtBothEnds) {
    struct Row {
        const char* what;
        int spinner, x, start;
        const char* verb;
        int expected;
    };
    const std::vector<Row> rows = {
        {"MODE up from 2", spinner_mode, 214, 2, "click", 1},  {"MODE down from 1", spinner_mode, 214, 1, "rclick", 2},
        {"EXP up from 16", spinner_exp, 258, 16, "click", 1},  {"EXP down from 1", spinner_exp, 258, 1, "rclick", 16},
        {"PF up from 6", spinner_pf, 350, 6, "click", 1},      {"PF down from 1", spinner_pf, 350, 1, "rclick", 6},
    };
    std::string script;
    // Each row needs its own QUI click, as the value click alone would leave read_once waiting.
    for (const Row& row : rows) script += clicks({{row.x, 28}}, row.verb) + clicks({{574, 28}});  // then QUI
    const ChildRun run = run_headless(script, [&](std::ostream& out) {
        Reading r;
        for (const Row& row : rows) {
            // The start value is written straight into the records, so a row neither depends on
            // the row before nor needs clicks to reach the end of its range.
            r.records->display.spinners.value[row.spinner] = static_cast<std::int16_t>(row.start);
            const std::string report = read_once(r, 0);
            // Read after the call, when the step has been made. The code QUI beside it shows that
            // the value click itself did not end the read.
            out << r.records->display.spinners.value[row.spinner] << " " << code_of(report) << "\n";
        }
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(run.lines[i], std::to_string(rows[i].expected) + " QUI") << rows[i].what;
}

// Value 5 is left out of the colour cycle: up from 4 gives 6, and down from 6 gives 4. The second
// read goes on from the 6 that the first one left.
TEST(CommandReader, ColourCellSkipsFiveBothWays) {
    const ChildRun run = run_headless(clicks({{385, 28}, {574, 28}}) + clicks({{385, 28}}, "rclick") + clicks({{574, 28}}),
                                      [](std::ostream& out) {
                                          Reading r;
                                          r.records->display.spinners.value[spinner_colour] = 4;
                                          read_once(r, 0);
                                          out << r.records->display.spinners.value[spinner_colour] << "\n";
                                          read_once(r, 0);
                                          out << r.records->display.spinners.value[spinner_colour] << "\n";
                                      });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"6", "4"}));
}

// One cell has two parts: x 375 resets the colour to 11 and returns RST, x 385 steps it. In help
// mode (request 10) both end the read with a blank code and their own button number, 35 and 34.
// The YSC value cell does not end it, so the sixth line comes from the last two clicks together.
TEST(CommandReader, TheBangPartOfTheColourCellResets) {
    const ChildRun run = run_headless(clicks({{375, 28}, {375, 28}, {385, 28}, {418, 10}, {170, 28}, {574, 28}}),
                                      [](std::ostream& out) {
                                          Reading r;
                                          out << read_once(r, 0) << "\n";
                                          out << r.records->display.spinners.value[spinner_colour] << "\n";
                                          out << read_once(r, 10) << "\n";  // help mode
                                          out << read_once(r, 10) << "\n";
                                          out << read_once(r, 10) << "\n";
                                          out << read_once(r, 10) << "\n";  // the YSC value is no command
                                      });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    EXPECT_EQ(code_of(run.lines[0]), "RST");
    EXPECT_EQ(run.lines[1], "11");
    EXPECT_NE(run.lines[2].find("code= button=35"), std::string::npos);
    EXPECT_NE(run.lines[3].find("code= button=34"), std::string::npos);
    // Command cells keep their code in help mode and add a button number, 21 for BGR and 33 for
    // QUI.
    EXPECT_NE(run.lines[4].find("code=BGR button=21"), std::string::npos);
    EXPECT_NE(run.lines[5].find("code=QUI button=33"), std::string::npos);
}

// Follows the cursor through four clicks: drawn, moved, taken off, and drawn again while marking.
// Pixels are read between the calls, because a later click wipes what an earlier one drew.
TEST(CommandReader, PlotClicksDrawAndReplaceTheCursor) {
    const ChildRun run = run_headless(clicks({{300, 150}, {350, 150}}) + clicks({{320, 150}}, "rclick") +
                                          clicks({{320, 300}}),
                                      [](std::ostream& out) {
                                          Reading r;
                                          set_up_two_plots(*r.records);
                                          out << read_once(r, 0) << "\n";
                                          // Row 100 is well above the clicked row 150, so a white
                                          // pixel here shows a line through the frame and not just
                                          // a mark at the click.
                                          out << platform::get_pixel(300, 100) << "\n";
                                          out << read_once(r, 0) << "\n";
                                          // The old column must be black again when the new one is
                                          // white: the reader puts back what was under the first
                                          // cursor before it draws the second.
                                          out << platform::get_pixel(300, 100) << " " << platform::get_pixel(350, 100) << "\n";
                                          out << read_once(r, 0) << "\n";  // right click: cursor off
                                          out << platform::get_pixel(350, 100) << "\n";
                                          // Set by hand, with slot still 1 from the earlier reads.
                                          // The click at x 320, y 300 lies in frame 2, halfway
                                          // across it.
                                          r.mode = 3;  // marking on slot 1: a click in frame 2 counts there
                                          out << read_once(r, 0) << "\n";
                                      });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 7u);
    // Frame 100..500 over channels 1..4096: int((x - 100)/400 * 4095 + 1 + 0.5).
    const std::string ch300 = "2049", ch350 = "2560";
    // x 300 gives 0.5 * 4095 + 1.5 = 2049 exactly; x 350 gives 0.625 * 4095 + 1.5 = 2560.875, cut
    // to 2560.
    EXPECT_EQ(run.lines[0], "code=CR button=1 mode=1 slot=1 active=1 channel=" + ch300 + " plot=1 line=0");
    EXPECT_EQ(run.lines[1], std::to_string(kWhite));
    EXPECT_EQ(run.lines[2], "code=CR button=1 mode=1 slot=1 active=1 channel=" + ch350 + " plot=1 line=0");
    EXPECT_EQ(run.lines[3], std::to_string(kBlack) + " " + std::to_string(kWhite));
    // The right click was at x 320, which would be channel 2253, but the report still holds 2560
    // from the click before.
    EXPECT_EQ(run.lines[4], "code=CR button=1 mode=0 slot=1 active=1 channel=" + ch350 + " plot=1 line=0");
    EXPECT_EQ(run.lines[5], std::to_string(kBlack));
    // Halfway across frame 2 becomes halfway across slot 1, thus channel 2049 and column 300, not
    // the clicked 320. The mode stays 3, unlike the plain click that sets it to 1.
    EXPECT_EQ(run.lines[6], "code=CR button=1 mode=3 slot=1 active=1 channel=" + ch300 + " plot=1 line=0");
    EXPECT_EQ(run.pixel(300, 200), kWhite) << "the marking cursor drawn in slot 1's frame";
    EXPECT_EQ(run.pixel(320, 300), kBlack) << "not in the frame clicked";
}

TEST(CommandReader, ReadoutLabelSitsUnderTheCursorByItsDigits) {
    struct Row {
        float energy;
        int label_left;  // from the cursor column
    };
    const Row rows[] = {{5.0f, -32}, {150.0f, -28}, {5000.0f, -24}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.energy);
        const ChildRun run = run_headless(clicks({{300, 150}}), [&](std::ostream&) {
            Reading r;
            set_up_two_plots(*r.records);
            // With b at 0 the energy no longer depends on the channel, so the read-out is known
            // without working out which channel was hit.
            r.records->spectra.calibration.a[1] = row.energy;
            r.records->spectra.calibration.b[1] = 0.0f;
            // A white band below the frame, whose bottom is at 240. The label has a black ground
            // and would not stand out from the black screen otherwise.
            platform::set_colour(kWhite);
            platform::rectangle(platform::Fill::solid, 200, 241, 400, 270);
            read_once(r, 0);
        });
        ASSERT_EQ(run.status, 0);
        // The label starts 6 rows below the frame and covers 49 columns by 8 rows. The four checks
        // look at the column on either side of each edge.
        const int lx = 300 + row.label_left, ly = 240 + 6;
        EXPECT_EQ(run.pixel(lx - 1, ly), kWhite);
        EXPECT_EQ(run.pixel(lx, ly), kBlack);
        EXPECT_EQ(run.pixel(lx + 48, ly + 7), kBlack);
        EXPECT_EQ(run.pixel(lx + 49, ly), kWhite);
        int yellow = 0;
        for (int x = lx; x <= lx + 48; ++x)
            for (int y = ly; y <= ly + 7; ++y) yellow += run.pixel(x, y) == kYellow;
        EXPECT_GT(yellow, 5);
    }
}

// Moving x0 to 4 makes column 6 a valid plot click. A label that starts 24 to 32 pixels left of it
// begins off the screen, so only its visible part can be saved. The second click then has to put
// exactly that part back, at the right columns.
TEST(CommandReader, CursorAtTheScreenEdgeIsSavedAndRestoredClipped) {
    const ChildRun run = run_headless(clicks({{6, 150}, {200, 150}}), [](std::ostream&) {
        Reading r;
        set_up_two_plots(*r.records);
        r.records->display.frames.x0[1] = 4;
        platform::set_colour(kWhite);
        platform::rectangle(platform::Fill::solid, 0, 241, 639, 270);
        read_once(r, 0);
        read_once(r, 0);
    });
    ASSERT_EQ(run.status, 0);
    // These pixels are read after both clicks, so white at column 0 is the restored band and not a
    // label still standing there.
    EXPECT_EQ(run.pixel(0, 246), kWhite) << "the clipped label was put back";
    EXPECT_EQ(run.pixel(6, 100), kBlack) << "the first cursor was put back";
    EXPECT_EQ(run.pixel(200, 100), kWhite);
}

// The frame is widened to the last screen column, 639, to make x 630 clickable. The label then
// starts at 630 - 32 = 598 and loses the columns from 640 to 646.
TEST(CommandReader, ReadoutLabelAtTheRightScreenEdgeIsClippedAndPutBack) {
    // A 5 keV read-out sits 32 pixels left of the cursor: at x 630 it would reach x 646.
    const ChildRun run = run_headless(clicks({{630, 150}, {200, 150}}), [](std::ostream& out) {
        Reading r;
        set_up_two_plots(*r.records);
        r.records->display.frames.x1[1] = 639;
        r.records->spectra.calibration.a[1] = 5.0f;
        r.records->spectra.calibration.b[1] = 0.0f;
        platform::set_colour(kWhite);
        platform::rectangle(platform::Fill::solid, 0, 241, 639, 270);
        read_once(r, 0);
        // Checked between the two reads, as the second click removes this label. The columns 597
        // and 598 show where it begins, and 639 that it is drawn right up to the edge.
        int yellow = 0;
        for (int x = 598; x <= 639; ++x)
            for (int y = 246; y <= 253; ++y) yellow += platform::get_pixel(x, y) == kYellow;
        out << platform::get_pixel(597, 246) << " " << platform::get_pixel(598, 246) << " "
            << platform::get_pixel(639, 246) << " " << (yellow > 5) << "\n";
        read_once(r, 0);
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], std::to_string(kWhite) + " " + std::to_string(kBlack) + " " + std::to_string(kBlack) + " 1")
        << "the label from x 598 to the edge, with its digits";
    // The second label lies around column 200, far from these three, so white here can only come
    // from putting the band back.
    for (const int x : {598, 620, 639}) EXPECT_EQ(run.pixel(x, 246), kWhite) << x << ": the label was put back";
    EXPECT_EQ(run.pixel(630, 100), kBlack) << "the first cursor was put back";
    EXPECT_EQ(run.pixel(200, 100), kWhite);
}

// The same kind of click means different things by request. With -1 a bar cell ends the read
// without a code. With 4 only x 550 of the two points counts as the message line, with button 5;
// with 6, x 300 counts too, as button 1.
TEST(CommandReader, RequestsForPlotsOnlyAndForTheMessageLine) {
    const ChildRun run = run_headless(clicks({{418, 10}, {500, 460}, {550, 460}, {300, 460}, {550, 460}}),
                                      [](std::ostream& out) {
                                          Reading r;
                                          out << read_once(r, -1) << "\n";
                                          out << read_once(r, 4) << "\n";
                                          out << read_once(r, 4) << "\n";
                                          out << read_once(r, 6) << "\n";
                                          out << read_once(r, 6) << "\n";
                                      });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_NE(run.lines[0].find("code= button=1 "), std::string::npos) << "no code for a bar click";
    EXPECT_NE(run.lines[1].find("code= button=1 ") , std::string::npos);
    EXPECT_NE(run.lines[1].find("line=0"), std::string::npos);
    EXPECT_NE(run.lines[2].find("button=5 "), std::string::npos);
    EXPECT_NE(run.lines[2].find("line=1"), std::string::npos);
    EXPECT_NE(run.lines[3].find("button=1 "), std::string::npos);
    EXPECT_NE(run.lines[3].find("line=1"), std::string::npos);
    EXPECT_NE(run.lines[4].find("button=5 "), std::string::npos);
}

// The argument order is x, y, then the x limits, then the y limits: here 10..30 and 20..40. The
// first two points are opposite corners, which still count; the others lie one pixel outside,
// first in x and then in y.
TEST(CommandReader, IsPointInBoxIsInclusive) {
    EXPECT_TRUE(is_point_in_box(10, 20, 10, 30, 20, 40));
    EXPECT_TRUE(is_point_in_box(30, 40, 10, 30, 20, 40));
    EXPECT_FALSE(is_point_in_box(31, 40, 10, 30, 20, 40));
    EXPECT_FALSE(is_point_in_box(10, 19, 10, 30, 20, 40));
}

}  // namespace
