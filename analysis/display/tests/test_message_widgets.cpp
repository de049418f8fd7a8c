// The message line and its buttons driven by scripted clicks and keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/screen.hpp"

using namespace display;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

constexpr int kBlue = 1, kRed = 4, kGrey = 7, kLightBlue = 9, kWhite = 15;

// Writes one script line for each click, in the order the child will take them. A body that waits
// more often than the script has lines ends with status 3, so the tests check the status before
// they trust the report.
std::string click_script(const std::vector<std::pair<int, int>>& points) {
    std::string script;
    for (const auto& [x, y] : points) script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return script;
}

TEST(MessageLine, EmptyLineShowsItsPrompt) {
    // The script can be empty because show_message doesn't wait for input. The pixels are read
    // from the snapshot the child writes after the body returns.
    const ChildRun run = run_headless(
        "", [](std::ostream&) { show_message(headless_test::screen_fonts(), headless_test::kStartLayout, "", 0); });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.pixel(43, 451), kWhite);
    EXPECT_EQ(run.pixel(595, 471), kWhite);
    EXPECT_EQ(run.pixel(300, 460), kBlue);
    // Counts white pixels in the 8 by 15 area of the prompt character, so the test depends on a
    // mark being there and not on the exact shape of the glyph.
    int white = 0;
    for (int x = 83; x < 91; ++x)
        for (int y = 456; y < 471; ++y) white += run.pixel(x, y) == kWhite;
    EXPECT_GT(white, 3) << "the > mark";
}

TEST(MessageLine, ShownTextsGoToTheMessageLog) {
    const ChildRun run = run_headless("", [](std::ostream&) {
        // The length of 16 cuts the text after FAILED, and only that part may reach the log. The
        // blank text that follows must leave no line there at all.
        show_message(headless_test::screen_fonts(), headless_test::kStartLayout, "GAUSS FIT FAILED and more", 16);
        show_message(headless_test::screen_fonts(), headless_test::kStartLayout, "   ", 3);
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.messages, "GAUSS FIT FAILED\n");
}

TEST(MessageLine, AskYesZoneEdges) {
    struct Click {
        int x, y;
        bool yes, on_bar;
    };
    // The points straddle the edges of two zones. YES takes x 550 to 596 from y 448 down to 479,
    // the last screen line; the command bar takes x 27 to 611, the last two numbers of
    // kStartLayout, and y 1 to 38. A click elsewhere gives neither answer.
    const std::vector<Click> clicks = {
        {550, 448, true, false},  {549, 460, false, false}, {596, 479, true, false}, {597, 460, false, false},
        {570, 447, false, false}, {570, 477, true, false},  {27, 1, false, true},    {611, 38, false, true},
        {26, 10, false, false},   {300, 39, false, false},  {300, 0, false, false},
    };
    std::vector<std::pair<int, int>> points;
    for (const Click& c : clicks) points.emplace_back(c.x, c.y);
    // The body runs in a forked child, so the captured vectors can be read there, but nothing it
    // changes comes back. Results have to go through the stream, here two digits a line: 10 for
    // YES, 01 for the bar, 00 for neither.
    const ChildRun run = run_headless(click_script(points), [&](std::ostream& out) {
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            const YesAnswer answer = ask_yes(headless_test::screen_fonts(), headless_test::kStartLayout);
            const bool yes = answer == YesAnswer::yes, on_bar = answer == YesAnswer::bar;
            out << yes << on_bar << "\n";
        }
    });
    ASSERT_EQ(run.status, 0);
    // The count is asserted before the loop below indexes the lines.
    ASSERT_EQ(run.lines.size(), clicks.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const std::string expected = std::to_string(clicks[i].yes) + std::to_string(clicks[i].on_bar);
        EXPECT_EQ(run.lines[i], expected) << clicks[i].x << "," << clicks[i].y;
    }
    EXPECT_EQ(run.pixel(557, 460), kLightBlue) << "the YES button";
}

// Hands each scripted click to the size control as its callers do.
std::vector<std::string> spin(const std::string& script, std::int16_t size, int clicks) {
    const ChildRun run = run_headless(script, [&](std::ostream& out) {
        // The sign of size chooses the form of the control: -8 starts at 8 with the OK and ESC
        // buttons, 30 starts at 30 without them.
        const bool with_buttons = size < 0;
        auto value = static_cast<std::int16_t>(std::abs(size));
        draw_size_control(headless_test::screen_fonts(), headless_test::kStartLayout, value, with_buttons);
        for (int i = 0; i < clicks; ++i) {
            int x = 0, y = 0;
            std::int16_t button = 0;
            wait_for_click(x, y, button);
            // The control keeps no size between calls as used here: the caller passes the current
            // value in and takes the new one from the answer, so each click builds on the one
            // before.
            const SizeAnswer answer = click_size_control(headless_test::screen_fonts(), headless_test::kStartLayout,
                                                         value, with_buttons, x, y);
            value = answer.size;
            // ESC as a negated size, the control left open as 1.
            const int shown = answer.end == SizeEnd::escaped ? -value : value;
            // The second number is 0 only when the control closed. An ESC also prints 1 and is
            // told apart by its minus sign, as in "-12 1".
            out << shown << " " << (answer.end != SizeEnd::closed) << "\n";
        }
    });
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and can't
    // be used in a function that returns one.
    EXPECT_EQ(run.status, 0);
    return run.lines;
}

// Sizes run from 8 to 30 and wrap at both ends: plus takes 30 to 8, minus takes 8 back to 30 and
// then to 29. The click at 300, 460 changes nothing and leaves the control open; the one at 300,
// 300 closes it with the size kept.
TEST(MessageLine, SizeSpinnerWrapsAndEnds) {
    // Without buttons: main 327-463, plus 479-503, minus 519-543.
    const auto lines = spin(click_script({{490, 460}, {530, 460}, {530, 460}, {300, 460}, {300, 300}}), 30, 5);
    EXPECT_EQ(lines, (std::vector<std::string>{"8 1", "30 1", "29 1", "29 1", "29 0"}));
}

TEST(MessageLine, SizeSpinnerButtonsOkAndEsc) {
    // With buttons: plus 431-455, minus 463-487, OK 503-535, ESC 547-587.
    EXPECT_EQ(spin(click_script({{440, 460}, {470, 460}, {470, 460}, {520, 460}}), -8, 4),
              (std::vector<std::string>{"9 1", "8 1", "30 1", "30 0"}));
    EXPECT_EQ(spin(click_script({{560, 460}}), -12, 1), (std::vector<std::string>{"-12 1"}));
}

TEST(MessageLine, SizeSpinnerLayout) {
    const ChildRun run = run_headless("", [](std::ostream&) {
        draw_size_control(headless_test::screen_fonts(), headless_test::kStartLayout, 12, true);
    });
    ASSERT_EQ(run.status, 0);
    // The probes sit three pixels inside each panel's left edge, 282 for the panel from 279, so
    // they meet the fill and not the border.
    EXPECT_EQ(run.pixel(282, 455), kRed) << "main panel from 279";
    EXPECT_EQ(run.pixel(434, 455), kLightBlue) << "plus from 431";
    EXPECT_EQ(run.pixel(466, 455), kLightBlue) << "minus from 463";
    EXPECT_EQ(run.pixel(506, 455), kLightBlue) << "OK from 503";
    EXPECT_EQ(run.pixel(550, 455), kRed) << "ESC from 547";
    EXPECT_EQ(run.pixel(420, 455), 0) << "nothing between main and plus";
}

// The menus by the number the program once passed for them: 100 PostScript
// only, 0 screen print or PostScript, negative HP or Epson, positive printers.
FkeyMenu fkey_menu(int variant) {
    // 100 has to be tested before the sign, or it would count as positive and give the
    // three-printer menu.
    if (variant == 100) return FkeyMenu::postscript_only;
    if (variant == 0) return FkeyMenu::screen_or_postscript;
    return variant < 0 ? FkeyMenu::hp_or_epson : FkeyMenu::three_printers;
}

// An answer as one number: the choice, 0 dismissed, another key's code as
// its offset from F4.
int answer_number(const FkeyAnswer& answer) {
    // The key's scan code is in the high byte, and F4 has 62: F1 with 59 gives -3. A plain letter
    // has nothing in the high byte, so "a" gives -62. F4 itself would give 0, the same number as a
    // dismissed menu, so that row can't tell the two apart.
    switch (answer.kind) {
        case FkeyAnswer::Kind::chosen: return answer.choice;
        case FkeyAnswer::Kind::other_key: return answer.key / 256 - 62;
        case FkeyAnswer::Kind::dismissed: break;
    }
    return 0;
}

TEST(MessageLine, ChooseWithFkeys) {
    struct Row {
        const char* input;  // a script line
        int variant, answer;
    };
    // Each row uses one script line and one menu call, so the two stay in step. The same point can
    // mean different things by menu: x 250 is the second choice with three printers but dismisses
    // the two-choice menu, and x 420 is choice 2 for variant -1 and choice 3 for variant 1.
    const std::vector<Row> rows = {
        {"key F1", 0, -3},        {"key F2", 0, -2},        {"key F3", 0, -1},        {"key F4", 0, 0},
        {"key F5", 0, 1},         {"key F6", 0, 2},         {"key F7", 1, 3},         {"key F8", 0, 0},
        {"key F9", 0, 0},         {"key F10", 0, 0},        {"key a", 0, -62},        {"key Esc", 0, 0},
        {"click 100 460", 0, 1},  {"click 420 460", -1, 2}, {"click 420 460", 1, 3},  {"click 250 460", 1, 2},
        {"click 250 460", 0, 0},  {"click 470 479", 0, 2},  {"click 92 448", 100, 1}, {"key F5", 100, 1},
    };
    std::string script;
    for (const Row& row : rows) script += std::string(row.input) + "\n";
    const ChildRun run = run_headless(script, [&](std::ostream& out) {
        for (const Row& row : rows) {
            const FkeyAnswer answer =
                choose_with_fkeys(headless_test::screen_fonts(), headless_test::kStartLayout, fkey_menu(row.variant));
            out << answer_number(answer) << "\n";
        }
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(run.lines[i], std::to_string(rows[i].answer)) << rows[i].input << " variant " << rows[i].variant;
    EXPECT_NE(run.messages.find("        Printscreen                             POSTSCRIPT\n"), std::string::npos);
    EXPECT_NE(run.messages.find("      LASER (B/W)        INKJET 3 COLR        INKJET 4 COLR\n"), std::string::npos);
    // The final screen belongs to the last row, the PostScript-only menu. A click at 92, 448 still
    // answers 1 there, although no button is drawn at that end.
    EXPECT_EQ(run.pixel(100, 460), kBlue) << "no F5 button in the PostScript-only menu";
}

TEST(MessageLine, FkeyButtonsByVariant) {
    // The Esc is needed to let the menu return; with an empty script the child would end with
    // status 3 and leave no snapshot. The buttons stay on the screen after the menu is dismissed.
    const ChildRun run = run_headless("key Esc\n", [](std::ostream&) {
        choose_with_fkeys(headless_test::screen_fonts(), headless_test::kStartLayout, FkeyMenu::three_printers);
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.pixel(100, 460), kLightBlue) << "F5";
    EXPECT_EQ(run.pixel(254, 460), kLightBlue) << "F6 of the three-choice menu";
    EXPECT_EQ(run.pixel(422, 460), kLightBlue) << "F7";
}

TEST(MessageLine, FitResultMenuFlags) {
    // The first four points lie on the message line, the next four on the command bar, and the
    // last on neither. 570, 10 and 570, 28 share a column but fall in different bar rows, so they
    // give copy and exit.
    const std::vector<std::pair<int, int>> points = {{200, 460}, {400, 460}, {500, 460}, {560, 460}, {250, 10},
                                                     {530, 10},  {570, 10},  {570, 28},  {300, 300}};
    const ChildRun run = run_headless(click_script(points), [&](std::ostream& out) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const FitMenuChoice choice =
                show_fit_result_menu(headless_test::screen_fonts(), headless_test::kStartLayout, true).choice;
            // Each choice is printed as a row of seven digits with a single 1 at its place; a
            // click that chooses nothing prints seven zeros. The order of this list fixes the
            // columns of the expected strings.
            for (const FitMenuChoice flag : {FitMenuChoice::view, FitMenuChoice::record, FitMenuChoice::exit,
                                             FitMenuChoice::expand, FitMenuChoice::copy, FitMenuChoice::improve,
                                             FitMenuChoice::help})
                out << (choice == flag);
            out << "\n";
        }
    });
    ASSERT_EQ(run.status, 0);
    // view record exit expand copy improve help
    EXPECT_EQ(run.lines, (std::vector<std::string>{"1000000", "0100000", "0000010", "0010000", "0001000", "0000001",
                                                   "0000100", "0010000", "0000000"}));
}

TEST(MessageLine, AskSavePrint) {
    // The answers are printed as the enumeration's numbers, so reordering YesAnswer's counterpart
    // for this question would fail the test. 420, 460 gives 1 while 420, 470 gives 0, which shows
    // that the buttons end above y 470.
    const ChildRun run = run_headless(click_script({{420, 460}, {480, 460}, {550, 460}, {300, 460}, {420, 470}}),
                                      [](std::ostream& out) {
                                          for (int i = 0; i < 5; ++i) {
                                              out << static_cast<int>(ask_save_print(headless_test::screen_fonts(),
                                                                                     headless_test::kStartLayout))
                                                  << "\n";
                                          }
                                      });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"1", "2", "3", "0", "0"}));
}

TEST(MessageLine, BackgroundOrderButtonSteps) {
    const ChildRun run = run_headless("", [](std::ostream& out) {
        // No click is scripted: the press is passed as an argument, and the step takes the
        // pointer's place from the position fed here.
        platform::mouse::feed_position(580, 460);
        std::int16_t order = 5;
        draw_background_order_button(headless_test::screen_fonts(), headless_test::kStartLayout, order);
        // Each line: the order, then 0 when the click stepped it, else its button.
        for (std::int16_t press : {1, 1, 2, 2, 1}) {
            // Button 1 steps up and button 2 down, wrapping between 1 and 6. From 5 the presses 1,
            // 1, 2, 2, 1 give 6, 1, 6, 5, 6.
            const bool stepped =
                step_background_order(headless_test::screen_fonts(), headless_test::kStartLayout, order, press);
            out << order << " " << (stepped ? 0 : press) << "\n";
        }
        platform::mouse::feed_position(300, 460);  // off the button: nothing changes
        const bool stepped =
            step_background_order(headless_test::screen_fonts(), headless_test::kStartLayout, order, 1);
        out << order << " " << (stepped ? 0 : 1) << "\n";
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"6 0", "1 0", "6 0", "5 0", "6 0", "6 1"}));
    // Five steps log five messages: order 6 asks for the first two points beside the peak, orders
    // 1 and 5 for up to 20 points. Neither the first drawing nor the press off the button adds a
    // line.
    EXPECT_EQ(run.messages,
              "FIRST TWO POINTS SHOULD BE RIGHT AND LEFT OF PEAK\n"
              "MARK UP TO 20 POINTS, CLICK [BGR] OR CLICK [RFR].  MAX ORD\n"
              "FIRST TWO POINTS SHOULD BE RIGHT AND LEFT OF PEAK\n"
              "MARK UP TO 20 POINTS, CLICK [BGR] OR CLICK [RFR].  MAX ORD\n"
              "FIRST TWO POINTS SHOULD BE RIGHT AND LEFT OF PEAK\n");
    EXPECT_EQ(run.pixel(574, 455), kRed);
}

TEST(MessageLine, ValueBoxAndRightButton) {
    const ChildRun run = run_headless("", [](std::ostream&) {
        // Neither call waits for input, so the script stays empty. The button is probed in the
        // middle to show that its fill is drawn even when it carries no text.
        show_value_box(headless_test::screen_fonts(), headless_test::kStartLayout, 11);
        show_right_button(headless_test::screen_fonts(), headless_test::kStartLayout, 0);
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.pixel(519, 467), kGrey);
    EXPECT_EQ(run.pixel(560, 460), kLightBlue) << "an empty button";
}

}  // namespace
