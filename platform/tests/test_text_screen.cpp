/*
 * Writes text through the platform's text functions and reads the pixels back, comparing each cell
 * with the font's own glyph. Window, position, colours and a pending wrap are state kept between
 * calls, so the fixture sets the video mode before each screen test. text_row and text_column
 * count from 1 inside the current window, while cell_shows takes cells of the whole screen, so
 * expectations have to be converted between the two. The font tests at the end read the glyph
 * bytes directly and need no screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/screen.hpp"
#include "platform/text_screen.hpp"

namespace platform {
namespace {

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override { set_video_mode(); }
};

// True when the cell at absolute 1-based (row, column) shows the glyph of
// code in foreground on background.
::testing::AssertionResult cell_shows(int row, int column, unsigned char code, int foreground, int background) {
    // A glyph has one byte for each pixel row, with bit 7 as the leftmost pixel. Cell (2, 3)
    // covers x 16 to 23 and y 16 to 31.
    const unsigned char* glyph = text_font_glyph(code);
    for (int gy = 0; gy < kCellHeight; ++gy) {
        for (int gx = 0; gx < kCellWidth; ++gx) {
            const int x = (column - 1) * kCellWidth + gx, y = (row - 1) * kCellHeight + gy;
            const int expected = ((glyph[gy] >> (7 - gx)) & 1) ? foreground : background;
            if (get_pixel(x, y) != expected) {
                return ::testing::AssertionFailure() << "cell " << row << "," << column << " pixel " << gx << ","
                                                     << gy << " is " << get_pixel(x, y) << ", want " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// With both colours the same, every pixel is expected in the background whatever the glyph looks
// like, so the check does not depend on the font.
bool cell_blank(int row, int column, int background) { return cell_shows(row, column, ' ', background, background); }

TEST_F(TextScreenTest, ModeSetStartsAtTheTopLeftInWhiteOnBlack) {
    // Window and colour are changed first so that the second mode set has something to undo.
    set_text_window(3, 3, 5, 5);
    set_text_colour(4);
    set_video_mode();
    EXPECT_EQ(text_row(), 1);
    EXPECT_EQ(text_column(), 1);
    output_text("A");
    EXPECT_TRUE(cell_shows(1, 1, 'A', 15, 0));
    EXPECT_EQ(text_column(), 2);
    EXPECT_FALSE(text_cursor_on());
}

TEST_F(TextScreenTest, CellsAreOpaqueInTextColourAndBackground) {
    set_colour(6);
    rectangle(Fill::solid, 0, 0, 639, 479);
    set_text_colour(14);
    set_text_background(1);
    set_text_position(2, 3);
    // The escape ends at "g" only because that is no hexadecimal digit; a letter from a to f here
    // would be read as part of the number.
    output_text("\x80g");  // Greek capital alpha, Latin g
    EXPECT_TRUE(cell_shows(2, 3, 0x80, 14, 1));
    EXPECT_TRUE(cell_shows(2, 4, 'g', 14, 1));
    // x = 15 is the last pixel of column 2 and x = 32 the first of column 5, the direct neighbours
    // of the two cells written.
    EXPECT_EQ(get_pixel(2 * 8 - 1, 16), 6);  // left of the first cell
    EXPECT_EQ(get_pixel(4 * 8, 16), 6);      // right of the last cell
}

TEST_F(TextScreenTest, ColoursOutsideTheSixteenAreRefused) {
    set_text_colour(12);
    set_text_background(3);
    // A refused value leaves the earlier one in force: 16 is not cut down to 0, and the text still
    // appears in 12 on 3.
    set_text_colour(16);
    set_text_background(-1);
    output_text("x");
    EXPECT_TRUE(cell_shows(1, 1, 'x', 12, 3));
}

TEST_F(TextScreenTest, OutputWrapsAtTheWindowsRightEdge) {
    set_text_window(5, 8, 7, 12);  // 3 rows of 5 columns
    output_text("ABCDEFG");
    // Five letters fill the first row, F and G go to the second, and the position is then column 3
    // of row 2.
    EXPECT_EQ(text_row(), 2);
    EXPECT_EQ(text_column(), 3);
    const char* first = "ABCDE";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(cell_shows(5, 8 + i, first[i], 15, 0)) << i;
    EXPECT_TRUE(cell_shows(6, 8, 'F', 15, 0));
    EXPECT_TRUE(cell_shows(6, 9, 'G', 15, 0));
    EXPECT_EQ(get_pixel(12 * 8, 4 * 16), 0);  // nothing right of the window
}

// Filling the last column only marks a wrap as pending, so the column still reads 5. The new line
// uses up that wrap; if both counted, the position would be row 3 and a blank row would follow
// each full line.
TEST_F(TextScreenTest, AFullLineEndedByNewLineTakesOneRow) {
    set_text_window(5, 8, 7, 12);
    output_text("ABCDE");
    EXPECT_EQ(text_row(), 1);
    EXPECT_EQ(text_column(), 5);
    output_text("\n");
    EXPECT_EQ(text_row(), 2);
    EXPECT_EQ(text_column(), 1);
}

TEST_F(TextScreenTest, TheScreensBottomRightCellDoesNotScroll) {
    set_text_position(30, 80);
    output_text("Z");
    EXPECT_TRUE(cell_shows(30, 80, 'Z', 15, 0));
    // If the last cell had scrolled the screen at once, the Z would now be up here in row 29.
    EXPECT_TRUE(cell_blank(29, 80, 0));
    set_text_position(30, 80);  // a new position drops the pending wrap
    output_text("Y");
    EXPECT_TRUE(cell_shows(30, 80, 'Y', 15, 0));
}

TEST_F(TextScreenTest, NewLineMovesToTheNextLinesStart) {
    set_text_window(2, 4, 10, 40);
    output_text("ab\ncd");
    EXPECT_TRUE(cell_shows(2, 4, 'a', 15, 0));
    // A new line returns to the window's left edge, which is screen column 4, not column 1.
    EXPECT_TRUE(cell_shows(3, 4, 'c', 15, 0));
    EXPECT_TRUE(cell_shows(3, 5, 'd', 15, 0));
    EXPECT_EQ(text_row(), 2);
    EXPECT_EQ(text_column(), 3);
}

TEST_F(TextScreenTest, ScrollingMovesOnlyTheWindowsPixels) {
    set_colour(9);
    rectangle(Fill::solid, 0, 0, 639, 479);  // everything outside must stay 9
    set_text_window(4, 3, 6, 6);            // 3 rows of 4 columns
    set_text_background(2);
    // Each line fills the window's four columns, so each "\n" meets a pending wrap and moves down
    // one row only. The third one is on the bottom row and scrolls.
    output_text("1111\n2222\n3333\n4444");
    // Lines 2, 3, 4 remain; the bottom line was cleared before "4444".
    for (int column = 3; column <= 6; ++column) {
        EXPECT_TRUE(cell_shows(4, column, '2', 15, 2));
        EXPECT_TRUE(cell_shows(5, column, '3', 15, 2));
        EXPECT_TRUE(cell_shows(6, column, '4', 15, 2));
    }
    EXPECT_EQ(text_row(), 3);
    // The wrap after the last "4" is still pending, so the column stays at 4.
    EXPECT_EQ(text_column(), 4);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // The window's rows 4 to 6 and columns 3 to 6 in pixels: x from 16 to 47 and y from 48
            // to 95.
            const bool in_window = x >= 16 && x < 48 && y >= 48 && y < 96;
            if (!in_window) {
                // ASSERT stops at the first wrong pixel; EXPECT could print hundreds of thousands
                // of messages.
                ASSERT_EQ(get_pixel(x, y), 9) << x << "," << y;
            }
        }
    }
}

TEST_F(TextScreenTest, ScrollClearsTheBottomRowInTheBackground) {
    set_text_window(1, 1, 2, 3);
    set_text_background(5);
    output_text("abcdefg");  // "g" wraps past the bottom: scroll, bottom row cleared
    EXPECT_TRUE(cell_shows(1, 1, 'd', 15, 5));
    EXPECT_TRUE(cell_shows(1, 3, 'f', 15, 5));
    EXPECT_TRUE(cell_shows(2, 1, 'g', 15, 5));
    EXPECT_TRUE(cell_blank(2, 2, 5));
    EXPECT_TRUE(cell_blank(2, 3, 5));
    EXPECT_EQ(text_row(), 2);
    EXPECT_EQ(text_column(), 2);
}

TEST_F(TextScreenTest, WindowAndPositionAreClippedToTheScreen) {
    // Clipped to rows 1 to 30 and columns 1 to 79. Of the 80 letters, 79 fill the first row and
    // one wraps, which leaves column 2 of row 2.
    set_text_window(0, 0, 31, 79);
    output_text(std::string(80, 'x'));
    EXPECT_EQ(text_row(), 2);  // 79 columns wide
    EXPECT_EQ(text_column(), 2);
    EXPECT_TRUE(cell_shows(2, 1, 'x', 15, 0));
    // Sorted, the corners give rows 5 to 27 and columns 8 to 73, a window of 23 rows. Position
    // (100, -4) is then clipped to (23, 1), which is screen cell (27, 8).
    set_text_window(27, 73, 5, 8);  // corners in either order
    set_text_position(100, -4);
    EXPECT_EQ(text_row(), 23);
    EXPECT_EQ(text_column(), 1);
    output_text("Q");
    EXPECT_TRUE(cell_shows(27, 8, 'Q', 15, 0));
}

TEST_F(TextScreenTest, ClearScreenReturnsToTheWindowsTopLeft) {
    set_text_window(10, 10, 20, 20);
    set_text_position(5, 5);
    output_text("z");
    clear_screen();
    EXPECT_EQ(text_row(), 1);
    EXPECT_EQ(text_column(), 1);
    // Position (5, 5) in a window starting at (10, 10) is screen cell (14, 14), where the "z" was.
    EXPECT_TRUE(cell_blank(14, 14, 0));
}

// Switching the cursor on and moving it must leave every pixel at 0; otherwise it would become
// part of the picture.
TEST_F(TextScreenTest, CursorIsNotDrawnIntoTheFramebuffer) {
    set_text_cursor(true);
    EXPECT_TRUE(text_cursor_on());
    set_text_position(3, 3);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(get_pixel(x, y), 0);
    }
    set_text_cursor(false);
    EXPECT_FALSE(text_cursor_on());
}

// ---- the font ----

bool glyph_blank(unsigned char code) {
    const unsigned char* glyph = text_font_glyph(code);
    for (int row = 0; row < kCellHeight; ++row) {
        if (glyph[row] != 0) return false;
    }
    return true;
}

// The 16 bytes are the whole glyph, one for each of its rows.
bool same_glyph(unsigned char a, unsigned char b) { return std::memcmp(text_font_glyph(a), text_font_glyph(b), 16) == 0; }

TEST(TextFont, EveryPrintableCodeHasInkExceptTheSpaces) {
    for (int code = 33; code <= 254; ++code) EXPECT_FALSE(glyph_blank(static_cast<unsigned char>(code))) << code;
    EXPECT_TRUE(glyph_blank(' '));
    EXPECT_TRUE(glyph_blank(0xFF));  // no-break space
}

TEST(TextFont, BlockCharactersSitWhereCodePage737PutsThem) {
    const unsigned char* full = text_font_glyph(0xDB);
    const unsigned char* lower = text_font_glyph(0xDC);
    const unsigned char* left = text_font_glyph(0xDD);
    const unsigned char* right = text_font_glyph(0xDE);
    const unsigned char* upper = text_font_glyph(0xDF);
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(full[row], 0xFF);
        // The half blocks meet between rows 7 and 8, and 0xF0 and 0x0F split each row after four
        // pixels, so opposite halves together make up the full block.
        EXPECT_EQ(lower[row], row < 8 ? 0x00 : 0xFF);
        EXPECT_EQ(upper[row], row < 8 ? 0xFF : 0x00);
        EXPECT_EQ(left[row], 0xF0);
        EXPECT_EQ(right[row], 0x0F);
    }
    const unsigned char* horizontal = text_font_glyph(0xC4);
    int full_rows = 0;
    // Each comparison adds 0 or 1. At least one row must run from edge to edge, or neighbouring
    // cells would not join into an unbroken line.
    for (int row = 0; row < 16; ++row) full_rows += horizontal[row] == 0xFF;
    EXPECT_GE(full_rows, 1);
}

// Only capital alpha may share the Latin shape; the remaining pairs are easily confused characters
// that must stay distinguishable on screen.
TEST(TextFont, GreekLettersAreDistinctWhereTheyDifferFromLatin) {
    EXPECT_TRUE(same_glyph(0x80, 'A'));    // capital alpha looks like A
    EXPECT_FALSE(same_glyph(0x82, 'r'));   // gamma
    EXPECT_FALSE(same_glyph(0xA9, 0xAA));  // sigma and final sigma
    EXPECT_FALSE(same_glyph(0x98, 0xE1));  // alpha and alpha with tonos
    EXPECT_FALSE(same_glyph(0x97, 0xF0));  // omega and omega with tonos
    EXPECT_FALSE(same_glyph(0xF2, 0xF3));  // >= and <=
}

}  // namespace
}  // namespace platform
