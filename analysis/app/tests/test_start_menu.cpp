#include <gtest/gtest.h>

#include "analysis/app/start_menu.hpp"
#include "devlib/screen/input.hpp"

using namespace app;

TEST(StartMenu, DecodingTable) {
    struct Case {
        std::int32_t status, x, y;
        int expected;
    };
    const Case cases[] = {
        // clicks at the edges of each box (x 101-149, 229-277, 357-405, 485-533; y 7-26)
        {key::click, 100, 10, 0}, {key::click, 101, 10, 1}, {key::click, 149, 10, 1}, {key::click, 150, 10, 0},
        {key::click, 228, 10, 0}, {key::click, 229, 26, 2}, {key::click, 229, 27, 0}, {key::click, 277, 7, 2},
        {key::click, 278, 7, 0},  {key::click, 357, 6, 0},  {key::click, 357, 7, 3}, {key::click, 405, 20, 3},
        {key::click, 484, 20, 0}, {key::click, 485, 20, 4}, {key::click, 533, 20, 4}, {key::click, 534, 20, 0},
        {key::click, 613, 20, 5},  // beyond the boxes: a number above 4, ignored by the menu
        {key::click, 50, 10, 0},   {key::click, 5, 10, 0},
        // F1-F5
        {key::f1, 0, 0, 1}, {key::f2, 0, 0, 2}, {key::f3, 0, 0, 3}, {key::f4, 0, 0, 4}, {key::f5, 0, 0, 5},
        // ordinary keys choose nothing (Escape ends the program by its code)
        {key::escape, 0, 0, 0}, {'A', 0, 0, 0}, {key::enter, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_start_menu_choice(c.status, c.x, c.y, 0), c.expected)
            << "status " << c.status << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(StartMenu, AClickOffTheBoxesKeepsAChoiceAlreadyMade) {
    // The hand-over enters the menu with ENTER FILENAME chosen and the pointer at (320, 82).
    EXPECT_EQ(decode_start_menu_choice(key::click, 320, 82, 1), 1);
    EXPECT_EQ(decode_start_menu_choice(key::click, 240, 10, 1), 2);
}

TEST(StartMenu, DefaultResolutionFollowsTheEnergyRange) {
    EXPECT_FLOAT_EQ(default_reference_fwhm(4096, 0.04f), 0.2f);   // 163.84 keV
    EXPECT_FLOAT_EQ(default_reference_fwhm(4096, 0.05f), 1.95f);  // 204.8 keV
}
