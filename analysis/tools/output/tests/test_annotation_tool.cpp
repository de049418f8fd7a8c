// The annotation tool driven by scripted clicks and keys: the records it
// keeps, what it draws, and what reaches the PostScript copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/output/annotation_export.hpp"
#include "analysis/tools/output/annotation_tool.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace output;
using namespace files;

namespace {

using headless_test::ChildRun;

constexpr int kAnnotationColour = 11;  // the colour cell's start value
// A click on the command bar ends the tool with a negated count. Most scripts close with it, since
// otherwise the tool would go on waiting for input.
constexpr const char* kBarClick = "click 60 10\n";

// Records with one plot (slot 1, y 60-300) or two (slot 2 below, y 320-430),
// the value cells as START ANALYSIS leaves them.
std::unique_ptr<Records> set_frames(int slots) {
    // Slots count from 1 and slot s shows spectrum s. Both frames span x 43 to 595, so a click at
    // x = 20 is outside them whatever its y.
    auto records = headless_test::records_with_screen_fonts();
    DisplayRecords& display = records->display;
    headless_test::start_display(display);
    display.list.count = slots;
    for (int s = 1; s <= slots; ++s) {
        display.list.spectrum[s] = static_cast<std::int16_t>(s);
        display.frames.x0[s] = 43;
        display.frames.x1[s] = 595;
    }
    display.frames.y0[1] = 60;
    display.frames.y1[1] = 300;
    if (slots > 1) {
        // Rows 301 to 319 belong to neither frame, and a click at y = 400 falls into slot 2 only
        // when two slots were asked for.
        display.frames.y0[2] = 320;
        display.frames.y1[2] = 430;
    }
    return records;
}

// Splits the lines a run printed: the first is "count slot", the others are the records in the
// order they were kept.
struct Annotated {
    ChildRun run;
    std::vector<std::string> records() const {
        // A run that printed nothing has no first line to skip; starting at 0 then gives an empty
        // list instead of a range that begins past its end.
        return {run.lines.begin() + (run.lines.empty() ? 0 : 1), run.lines.end()};
    }
    std::string outcome() const { return run.lines.empty() ? "" : run.lines.front(); }
};

// Calls the tool as its commands do: again while the count comes back positive.
// Reports "count slot" and then the kind's records.
Annotated annotate(const std::string& script, bool label, int slots = 1, std::int16_t start_count = 0) {
    Annotated result;
    // The lambda's results come back as text: what it writes to `out` becomes run.lines, next to
    // the exit status, the messages and the final screen.
    result.run = headless_test::run_headless(script, [&](std::ostream& out) {
        const auto records = set_frames(slots);
        display::ScreenServices services(*records);
        std::int16_t count = start_count;
        std::int32_t slot = 1;
        do {
            // The tool hands the slot back positive, so a free text needs the minus sign again
            // before every call: 1 goes in as -1, returns as 1, and goes in as -1 once more.
            slot = label ? slot : -slot;
            // A positive count asks for another call. Zero after Escape, or a negated count after
            // a click on the bar, ends the loop.
            output::annotate_plot(*records, services, count, slot);
        } while (count > 0);
        out << count << " " << slot << "\n";
        for (const std::string& record :
             output::annotation_records(records->annotations, label ? output::AnnotationKind::peak_label : output::AnnotationKind::free_text))
            out << record << "\n";
    });
    return result;
}

TEST(AnnotationTool, FreeTextRecordAndDrawing) {
    const Annotated a = annotate("click 200 300\ntype AB\nkey Enter\n" + std::string(kBarClick), false);
    ASSERT_EQ(a.run.status, 0) << a.run.messages;
    // One record, reported negated, and the last marked point lay in slot 1.
    EXPECT_EQ(a.outcome(), "-1 1");
    // The text's record holds X + 6 and Y - 2 in five columns each: the click at (200, 300)
    // becomes 206 and 298.
    EXPECT_EQ(a.records(), (std::vector<std::string>{"  206  298 AB"}));
    // Counts the pixels in the annotation colour in a box of 16 by 16, two characters of 8 pixels;
    // a lower bound is enough and does not tie the test to the exact glyph shapes.
    int drawn = 0;
    for (int y = 290; y <= 305; ++y)
        for (int x = 200; x <= 215; ++x) drawn += a.run.pixel(x, y) == kAnnotationColour;
    EXPECT_GT(drawn, 10) << "AB from (200, 290) in the annotation colour";
    EXPECT_NE(a.run.messages.find("MARK WHERE TEXT WILL BEGIN"), std::string::npos);
    EXPECT_NE(a.run.messages.find("ENTER TEXT:"), std::string::npos);
}

TEST(AnnotationTool, LabelWithMarkerAndLine) {
    const Annotated a = annotate("click 300 200\ntype 1\nkey F1\nkey PgDn\nclick 300 150\n" + std::string(kBarClick), true);
    ASSERT_EQ(a.run.status, 0) << a.run.messages;
    // The line is a record of its own, so one label with a line counts as 2.
    EXPECT_EQ(a.outcome(), "-2 1");
    // The line's record comes first and carries 1000 on top of its X: 300 becomes 1300, followed
    // by Y 200 and the end point (300, 150). The label itself is kept at X + 4 and Y + 3, with F1
    // stored as the character \x10.
    EXPECT_EQ(a.records(), (std::vector<std::string>{" 1300  200   300  150", "  304  203 1\x10"}));
    EXPECT_NE(a.run.messages.find("MARK THE SECOND DRAWING POINT"), std::string::npos);
    // The line from (301, 205) up to (301, 150).
    EXPECT_EQ(a.run.pixel(301, 160), kAnnotationColour);
    // The marker of the second character: a filled square around (301, 189).
    for (int y = 187; y <= 191; ++y) EXPECT_EQ(a.run.pixel(303, y), kAnnotationColour) << y;
}

TEST(AnnotationTool, MarkerOfTheFirstCharacterIsAFilledSquareAtItsPlace) {
    const Annotated a = annotate("click 300 200\nkey F1\nkey Enter\n" + std::string(kBarClick), true);
    ASSERT_EQ(a.run.status, 0) << a.run.messages;
    // The marker is the whole text here, and Enter ends the label without a line, so one record is
    // left.
    EXPECT_EQ(a.records(), (std::vector<std::string>{"  304  203 \x10"}));
    // Half-size 3 around (X + 1, Y - 3) = (301, 197).
    for (int y = 195; y <= 199; ++y)
        for (int x = 299; x <= 303; ++x) EXPECT_EQ(a.run.pixel(x, y), kAnnotationColour) << x << "," << y;
    // Row 189 is where the marker of a second character would be centred.
    EXPECT_EQ(a.run.pixel(301, 189), 0) << "nothing above the square";
}

TEST(AnnotationTool, CancelledLabelLeavesItsNegatedRecordAndClearsTheText) {
    // The click at (560, 460) is at the right end of the message line and gives up the label being
    // typed, while a click at (20, 440) keeps a typed text, as TypingRules shows.
    const Annotated a = annotate("click 300 200\ntype 12\nclick 560 460\n" + std::string(kBarClick), true);
    ASSERT_EQ(a.run.status, 0) << a.run.messages;
    // What remains is the label's X of 304 with its sign turned, without Y or text.
    EXPECT_EQ(a.records(), (std::vector<std::string>{" -304"}));
    // Two characters upward from row 200 take about 16 rows, so this box holds the whole of the
    // typed "12"; a pixel of any colour counts as left over.
    int left = 0;
    for (int y = 180; y <= 200; ++y)
        for (int x = 298; x <= 309; ++x) left += a.run.pixel(x, y) != 0;
    EXPECT_EQ(left, 0) << "the typed label is erased";
}

// PgDn has asked for the second point of a line, but the next click does not supply one. The label
// must survive as an ordinary record, with no line record before it.
TEST(AnnotationTool, ALabelLeftInLineModeKeepsItsText) {
    struct Case {
        std::string leaving, rest;
        int slots;
        std::string outcome;
    };
    // In the last case (300, 400) starts a new item in slot 2. Enter ends that item empty, so the
    // count stays at 1 while the slot reported is 2.
    const std::vector<Case> cases = {
        {"click 20 440\n", kBarClick, 1, "-1 1"},                      // outside every frame
        {kBarClick, "", 1, "-1 1"},                                    // on the command bar
        {"click 300 400\n", "key Enter\n" + std::string(kBarClick), 2, "-1 2"},  // in another frame
    };
    for (const Case& c : cases) {
        // The way out comes before the rest of the script; the bar click of the second case is
        // itself the way out, so nothing follows it.
        const Annotated a = annotate("click 300 200\ntype 7\nkey PgDn\n" + c.leaving + c.rest, true, c.slots);
        ASSERT_EQ(a.run.status, 0) << c.leaving << a.run.messages;
        EXPECT_EQ(a.outcome(), c.outcome) << c.leaving;
        EXPECT_EQ(a.records(), (std::vector<std::string>{"  304  203 7"})) << c.leaving;
    }
}

TEST(AnnotationTool, ALabelLeftInLineModeReachesTheExport) {
    // The process number in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("korlan_annotate_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "LEFT.P01";
    const ChildRun run = headless_test::run_headless("click 300 200\ntype 7\nkey PgDn\nclick 20 440\n" + std::string(kBarClick),
                                                     [&](std::ostream&) {
        const auto records = set_frames(1);
        display::ScreenServices services(*records);
        std::int16_t labels = 0, texts = 0;
        std::int32_t slot = 1;
        output::annotate_plot(*records, services, labels, slot);
        // The tool reports the count negated, but export_annotations takes it positive.
        labels = static_cast<std::int16_t>(-labels);
        begin_postscript_file(records->page, file, false);
        export_annotations(*records, labels, texts);
        finish_postscript_file(records->page);
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    // Binary mode keeps the \r\n record ends that the expected text contains.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The turn back by -90 directly follows the label's text, so nothing of the abandoned line
    // comes between them.
    EXPECT_NE(text.find("  582 -284 mt\r\n (7) show\r\n -90 rotate\r\n"), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

TEST(AnnotationTool, EscapeDropsTheRecordsOfThatKind) {
    // Three texts are complete when Escape arrives after the fourth point has been marked; it
    // drops those three records too, not just the open item.
    const Annotated a = annotate("click 100 100\ntype A\nkey Enter\nclick 100 150\ntype B\nkey Enter\n"
                                 "click 100 200\ntype C\nkey Enter\nclick 100 250\nkey Esc\n",
                                 false);
    ASSERT_EQ(a.run.status, 0) << a.run.messages;
    EXPECT_EQ(a.outcome(), "0 1");
    EXPECT_TRUE(a.records().empty());
    // One lit pixel of the three is enough: they lie on a diagonal through the first text, near
    // the click at (100, 100), and need not all be on its strokes.
    EXPECT_EQ(a.run.pixel(101, 92) != 0 || a.run.pixel(102, 93) != 0 || a.run.pixel(103, 94) != 0, true)
        << "the texts stay on the screen";
}

TEST(AnnotationTool, TypingRules) {
    struct Case {
        std::string script;
        std::vector<std::string> records;
    };
    // The length at which an item ends by itself, so that script contains no Enter.
    const std::string thirty_six(36, 'x');
    // In the first case the right click at (250, 250) takes over only the row: Y becomes 248,
    // while X stays 206 from the text before it.
    const std::vector<Case> cases = {
        // A right click aligns the next text with the last one.
        {"click 200 300\ntype A\nkey Enter\nrclick 250 250\ntype B\nkey Enter\n", {"  206  298 A", "  206  248 B"}},
        // Backspace left of the end blanks the character there and shortens the text at its end.
        {"click 200 300\ntype ABC\nkey Left\nkey Backspace\nkey Enter\n", {"  206  298 A C"}},
        // The 36th character ends the item without Enter.
        {"click 200 300\ntype " + thirty_six + "\n", {"  206  298 " + thirty_six}},
        // Enter with nothing typed records nothing; a click elsewhere records what was typed.
        {"click 200 300\nkey Enter\nclick 200 200\ntype Q\nclick 20 440\n", {"  206  198 Q"}},
    };
    for (const Case& c : cases) {
        // The closing bar click ends the tool for each script. No text is open by then, so it adds
        // no record.
        const Annotated a = annotate(c.script + kBarClick, false);
        ASSERT_EQ(a.run.status, 0) << c.script << a.run.messages;
        EXPECT_EQ(a.records(), c.records) << c.script;
    }
}

// The script is empty, so the tool has to return without waiting for input. The count of 100 comes
// back as -100, which also stops the loop in annotate.
TEST(AnnotationTool, AFullKindIsRefusedAtEntry) {
    const Annotated a = annotate("", true, 1, 100);
    ASSERT_EQ(a.run.status, 0);
    EXPECT_EQ(a.outcome(), "-100 1");
}

TEST(AnnotationTool, ColourClicksStepTheColourCellSkippingFive) {
    // At (380, 30) a left click steps the colour up and a right click steps it down.
    const ChildRun run = headless_test::run_headless("click 380 30\nrclick 380 30\nrclick 380 30\n" + std::string(kBarClick),
                                                     [](std::ostream& out) {
        const auto records = set_frames(1);
        // Starting at 4 makes the first two clicks cross 5, once upward and once downward.
        records->display.spinners.value[spinner_colour] = 4;
        display::ScreenServices services(*records);
        std::int16_t count = 0;
        std::int32_t slot = -1;
        // One call is enough: no item is finished before the bar click, so there is no positive
        // count to answer.
        output::annotate_plot(*records, services, count, slot);
        out << records->display.spinners.value[spinner_colour] << "\n";
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], "3");  // 4 -> 6 -> 4 -> 3
    // The screen has to follow the cell: the swatch on the command bar shows colour 3 as well.
    EXPECT_EQ(run.pixel(387, 28), 3) << "the swatch";
}

}  // namespace
