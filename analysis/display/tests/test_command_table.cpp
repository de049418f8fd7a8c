// The command table as the bar uses it: each command's highlight paints what
// its cell's own geometry gives, inside the cell's borders, and the help
// topics are the help file's one per command.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/command_table.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace {

// The highlight colour has to differ from the white of the borders, or the checks couldn't tell a
// painted cell from one that ran over its lines.
constexpr int kGreen = 2, kWhite = 15;

class CommandTable : public ::testing::Test {
protected:
    void SetUp() override {
        headless_test::use_build_data_folder();
        headless_test::prepare_screen();
        headless_test::start_display(display_);
    }
    DisplayRecords display_;
};

// Comparing the full width of the bar, not single pixels, also catches differences in the
// lettering and paint that strays into another cell.
std::vector<std::uint8_t> bar_pixels() { return platform::get_image(0, 0, 639, 40); }

// Each cell is painted twice on a fresh bar: once by paint_bar_cell with the geometry written out
// here, once by highlight_command from the command's code alone. The code and the lettering can
// differ, as with HEL and " ?" or RST and "!".
TEST_F(CommandTable, HighlightsPaintTheCellsTheBarHasAlwaysLit) {
    struct Lit {
        const char* code;
        int x_offset, width, text_x, row;
        const char* text;
    };
    const Lit lit[] = {
        {"EXP", 201, 30, 3, 1, "EXP"}, {"PFI", 297, 22, 3, 1, "PF"}, {"TXT", 329, 22, 3, 1, "TX"},
        {"BGR", 361, 30, 3, 1, "BGR"}, {"FIT", 393, 30, 3, 1, "FIT"}, {"HEL", 473, 30, 3, 1, " ?"},
        {"IP", 361, 30, 7, 2, "IP"},   {"RST", 329, 6, -1, 2, "!"},
    };
    for (const Lit& c : lit) {
        SCOPED_TRACE(c.code);
        draw_command_bar(headless_test::screen_fonts(), display_);
        paint_bar_cell(headless_test::screen_fonts(), display_.layout, {c.x_offset, c.width, c.text_x, c.row}, c.text,
                       static_cast<int>(std::string(c.text).size()), kGreen);
        const std::vector<std::uint8_t> expected = bar_pixels();
        // Without this redraw the first paint would still be there, and a highlight that did
        // nothing would pass.
        draw_command_bar(headless_test::screen_fonts(), display_);
        highlight_command(headless_test::screen_fonts(), display_.layout, c.code, kGreen);
        EXPECT_EQ(bar_pixels(), expected);
    }
}

TEST_F(CommandTable, ValueCellHighlightsPaintTheirCells) {
    struct Lit {
        int spinner;
        int x_offset, width, text_x;
    };
    // These cells are all in the bar's second row, so the row is passed as a constant 2.
    const Lit lit[] = {{spinner_spectrum, 65, 38, 7}, {spinner_ysc, 113, 30, 3}, {spinner_exp, 201, 30, 3},
                       {spinner_fit, 393, 30, 3}};
    for (const Lit& c : lit) {
        SCOPED_TRACE(c.spinner);
        draw_command_bar(headless_test::screen_fonts(), display_);
        // The direct paint gets a count of 3 for the four-character text, while the highlight gets
        // no count and still has to give the same pixels.
        paint_bar_cell(headless_test::screen_fonts(), display_.layout, {c.x_offset, c.width, c.text_x, 2}, " 12 ", 3,
                       kGreen);
        const std::vector<std::uint8_t> expected = bar_pixels();
        draw_command_bar(headless_test::screen_fonts(), display_);
        highlight_value_cell(headless_test::screen_fonts(), display_.layout, c.spinner, " 12 ", kGreen);
        EXPECT_EQ(bar_pixels(), expected);
    }
}

TEST_F(CommandTable, EveryCommandHighlightStaysInsideItsCell) {
    for (const CommandRow& row : command_rows()) {
        SCOPED_TRACE(std::string(row.code));
        draw_command_bar(headless_test::screen_fonts(), display_);
        const std::vector<std::uint8_t> before = bar_pixels();
        highlight_command(headless_test::screen_fonts(), display_.layout, row.code, kGreen);
        BarCellBounds bounds;
        build_bar_cell_bounds(bounds);
        // bound(cell) and bound(cell + 1) are the border columns themselves, so the paint starts
        // at left + 1. For offsets 64 and 104 the borders are at 107 and 147; bar_row 2 puts the
        // lines at 19 and 38.
        const int left = 43 + bounds.bound(row.cell), right = 43 + bounds.bound(row.cell + 1);
        const int top = (row.bar_row - 1) * 19, bottom = row.bar_row * 19;
        EXPECT_EQ(platform::get_pixel(left + 1, top + 1), kGreen);
        EXPECT_EQ(platform::get_pixel(left, top + 5), kWhite);
        EXPECT_EQ(platform::get_pixel(right, top + 5), kWhite);
        EXPECT_EQ(platform::get_pixel(left + 3, top), kWhite);
        EXPECT_EQ(platform::get_pixel(left + 3, bottom), kWhite);
        EXPECT_NE(bar_pixels(), before);
    }
}

TEST(CommandTableRows, HelpTopicsAreOnePerCommandAroundTheColourCell) {
    // The colour cell has a help topic but no command row, so its topic is put in beforehand.
    std::set<int> topics{kColourCellHelpTopic};
    std::set<std::string> codes;
    for (const CommandRow& row : command_rows()) {
        EXPECT_TRUE(topics.insert(row.help_topic).second) << row.code;
        EXPECT_TRUE(codes.insert(std::string(row.code)).second) << row.code;
    }
    // With no duplicates, a smallest topic of 1 and a largest equal to the count leave no gap: 1,
    // 2, 4 would fail, as its largest is 4 and its count 3.
    EXPECT_EQ(*topics.begin(), 1);
    EXPECT_EQ(*topics.rbegin(), static_cast<int>(topics.size()));
    // ASSERT ends the test here if the row is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(find_command_row("DS").has_value());
    EXPECT_EQ(find_command_row("DS")->cell, 3);
    EXPECT_FALSE(find_command_row("CR").has_value());
}

}  // namespace
