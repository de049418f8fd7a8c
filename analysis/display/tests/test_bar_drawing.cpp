// The command bar on the framebuffer: fills, borders, separators, arrows and
// the colour swatch, the value texts and the cell edges of the hit-testing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "analysis/display/command_bar.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace {

// Palette indexes as get_pixel returns them. 11 is also what start_display puts in the colour
// cell, which is why the swatch probes expect kCyan.
constexpr int kBlack = 0, kBlue = 1, kRed = 4, kCyan = 11, kWhite = 15;

// GoogleTest builds the fixture anew for each test, so a value cell changed in one test doesn't
// reach the next. The drawing happens in the test process itself, without the child that
// run_headless forks.
class CommandBar : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders have to be set first, because prepare_screen loads the fonts from the data
        // folder.
        headless_test::use_build_data_folder();
        headless_test::prepare_screen();
        headless_test::start_display(display_);
    }
    DisplayRecords display_;
};

int pixel(int x, int y) { return platform::get_pixel(x, y); }

struct Probe {
    const char* what;
    int x, y, colour;
};

// Probes are absolute pixels. The bar's left border is at x 43 and its horizontal lines at y 0, 19
// and 38, so a separator lies at 43 plus a cell offset: 75 is 43 + 32 and 435 is 43 + 392. Some
// probes are one pixel apart, such as 497 and 498 at the left arrow, to pin where a shape stops.
TEST_F(CommandBar, DrawnWithItsFillsBordersSeparatorsArrowsAndSwatch) {
    draw_command_bar(headless_test::screen_fonts(), display_);
    const Probe probes[] = {
        {"row 1 box 1 fill", 44, 1, kBlue},
        {"box 1 top left border", 43, 0, kWhite},
        {"box 1 right border", 147, 10, kWhite},
        {"rows' shared line", 60, 19, kWhite},
        {"gap between boxes 1 and 2", 150, 10, kBlack},
        {"gap after the last box", 600, 10, kBlack},
        {"ADD cell", 44, 20, kBlue},
        {"spectrum selector cell", 110, 20, kRed},
        {"YSC value", 156, 20, kRed},
        {"MODE value", 196, 37, kRed},
        {"EXP value", 245, 20, kRed},
        {"RET cell", 280, 20, kBlue},
        {"PF value", 340, 20, kRed},
        {"IP cell", 405, 20, kBlue},
        {"FIT value", 440, 20, kRed},
        {"QUIT cell", 590, 36, kBlue},
        {"separator x 75", 75, 10, kWhite},
        {"separator x 107", 107, 30, kWhite},
        {"separator x 275", 275, 30, kWhite},
        {"separator x 307", 307, 10, kWhite},
        {"separator x 339", 339, 10, kWhite},
        {"separator x 435", 435, 30, kWhite},
        {"left arrow tip", 485, 9, kWhite},
        {"left arrow shaft end", 497, 9, kWhite},
        {"beyond the left arrow", 498, 9, kBlue},
        {"left arrow head corner", 489, 6, kWhite},
        {"right arrow tip", 496, 28, kWhite},
        {"beyond the right arrow", 497, 28, kBlue},
        {"right arrow shaft start", 485, 28, kWhite},
        {"double arrow left tip", 525, 28, kWhite},
        {"double arrow right tip", 536, 28, kWhite},
        {"double arrow shaft", 531, 28, kWhite},
        {"double arrow above its shaft", 531, 26, kBlue},
        {"swatch", 387, 28, kCyan},
        {"swatch corner", 383, 23, kCyan},
        {"swatch frame inside", 380, 21, kBlack},
        {"swatch frame border", 395, 25, kWhite},
        {"below the bar", 100, 40, kBlack},
    };
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what;
}

// Replacing the start value 11 by 6 shows that the swatch follows the value cell. Column 391 is
// still swatch and 392 is already the black inside of its frame, whose border stands at 395.
TEST_F(CommandBar, SwatchShowsTheColourCell) {
    display_.spinners.value[spinner_colour] = 6;
    draw_command_bar(headless_test::screen_fonts(), display_);
    EXPECT_EQ(pixel(387, 28), 6);
    EXPECT_EQ(pixel(391, 34), 6);
    EXPECT_EQ(pixel(392, 34), kBlack);
}

TEST_F(CommandBar, ValueTextsByValue) {
    struct Row {
        int ysc, mode, exp, fit;
        const char *ysc_text, *mode_text, *exp_text, *fit_text;
    };
    // EXP 8 and 9 lie on either side of the step from quarters (4/4) to eighths (1/8), and 16 is
    // the last value before the blank one tested below. YSC 5 and 6 both read DEF. The texts are
    // padded to four characters, and the comparison includes the blanks.
    const Row rows[] = {
        {1, 1, 1, 1, "LIN ", "LINE", "DEF ", "DEF "},
        {2, 2, 2, 2, "LOG ", "POIN", "FUL ", "AUT "},
        {3, 1, 3, 3, "X 2 ", "LINE", "1/2 ", "FWH "},
        {4, 1, 8, 4, "/ 2 ", "LINE", "4/4 ", "CLB "},
        {5, 1, 9, 5, "DEF ", "LINE", "1/8 ", "APA "},
        {6, 1, 16, 6, "DEF ", "LINE", "8/8 ", "API "},
    };
    for (const Row& row : rows) {
        display_.spinners.value[spinner_ysc] = static_cast<std::int16_t>(row.ysc);
        display_.spinners.value[spinner_mode] = static_cast<std::int16_t>(row.mode);
        display_.spinners.value[spinner_exp] = static_cast<std::int16_t>(row.exp);
        display_.spinners.value[spinner_fit] = static_cast<std::int16_t>(row.fit);
        // A new object in each round, so a text left over from the row before can't satisfy the
        // checks.
        BarStateTexts texts;
        make_bar_state_texts(display_, texts);
        EXPECT_EQ(texts.ysc.str(), row.ysc_text);
        EXPECT_EQ(texts.mode.str(), row.mode_text);
        EXPECT_EQ(texts.exp.str(), row.exp_text);
        EXPECT_EQ(texts.fit.str(), row.fit_text);
    }
    display_.spinners.value[spinner_exp] = 17;  // out of range reads nothing, never beyond the table
    BarStateTexts texts;
    make_bar_state_texts(display_, texts);
    EXPECT_TRUE(texts.exp.blank());
}

TEST_F(CommandBar, PfCellText) {
    EXPECT_EQ(pf_cell_text(6).str(), " M ");
    for (int v = 1; v <= 5; ++v) EXPECT_EQ(pf_cell_text(v).str(), " " + std::to_string(v) + " ");
}

// Offsets count from the bar's left border at x 43. The gaps between boxes are intervals like the
// cells: 104 to 112 is the black strip between the borders at 147 and 155.
TEST_F(CommandBar, CellBoundsAreTheTwentyFourSortedOffsets) {
    BarCellBounds bounds;
    build_bar_cell_bounds(bounds);
    const std::array<std::int16_t, 24> expected = {0,   32,  64,  104, 112, 144, 152, 192, 200, 232, 264, 296,
                                                   320, 328, 352, 360, 392, 424, 432, 464, 472, 504, 512, 552};
    EXPECT_EQ(bounds.offsets, expected);
}

TEST_F(CommandBar, PaintedCellsKeepTheirBordersAndSeparators) {
    struct Cell {
        const char* name;
        int x_offset, width, text_x, row;
        const char* text;
    };
    // x_offset is the first column inside a cell, one past its border: PF has 297 because its
    // separator is at offset 296.
    const Cell cells[] = {
        {"PF", 297, 22, 3, 1, "PF"},          {"TX", 329, 22, 3, 1, "TX"},    {"EXP", 201, 30, 3, 1, "EXP"},
        {"BGR", 361, 30, 3, 1, "BGR"},        {"FIT", 393, 30, 3, 1, "FIT"},  {"?", 473, 30, 3, 1, " ?"},
        {"IP", 361, 30, 7, 2, "IP"},          {"!", 329, 6, -1, 2, "!"},      {"selector", 65, 38, 7, 2, "ALL"},
        {"YSC value", 113, 30, 3, 2, "LOG"},  {"EXP value", 201, 30, 3, 2, "FUL"},
        {"FIT value", 393, 30, 3, 2, "AUT"},
    };
    constexpr int kGreen = 2;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        // Redrawing wipes the green of the previous round, which could otherwise pass for this
        // cell's paint.
        draw_command_bar(headless_test::screen_fonts(), display_);
        paint_bar_cell(headless_test::screen_fonts(), display_.layout, {c.x_offset, c.width, c.text_x, c.row}, c.text,
                       3, kGreen);
        // x2 is itself a painted column, not one past the end: PF runs from 340 to 362 and meets
        // its border at 363. The "!" cell runs from 372 to 378, and the line at 379 is the left
        // side of the swatch's frame, which isn't among the 24 offsets.
        const int x1 = 43 + c.x_offset, x2 = x1 + c.width;
        const int top = (c.row - 1) * 19, bottom = c.row * 19;
        EXPECT_EQ(pixel(x1, top + 1), kGreen);
        EXPECT_EQ(pixel(x2, bottom - 1), kGreen);
        EXPECT_EQ(pixel(x1 - 1, top + 5), kWhite);   // border or separator on the left
        EXPECT_EQ(pixel(x2 + 1, top + 5), kWhite);   // and on the right
        EXPECT_EQ(pixel(x1 + 3, top), kWhite);       // the row lines
        EXPECT_EQ(pixel(x1 + 3, bottom), kWhite);
    }
}

TEST_F(CommandBar, PlotBandClearsBelowTheBar) {
    // The screen starts all white so that black can only come from the clearing. The last two
    // probes fix the band's corner at x 1, y 51.
    platform::set_colour(kWhite);
    platform::rectangle(platform::Fill::solid, 0, 0, 639, 479);
    clear_plot_band(display_.layout);
    EXPECT_EQ(pixel(1, 51), kBlack);
    EXPECT_EQ(pixel(639, 479), kBlack);
    EXPECT_EQ(pixel(300, 460), kBlack);  // the message line goes with it
    EXPECT_EQ(pixel(0, 51), kWhite);
    EXPECT_EQ(pixel(1, 50), kWhite);
}

}  // namespace
