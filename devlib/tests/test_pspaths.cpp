/*
 * Compares the PostScript text written for the panel outline and the plot markers, character by
 * character, and checks the letter mapping for Greek characters. The writers send their records to
 * a stream, so each test collects them in a string stream and compares the whole string, including
 * field widths and the carriage return before each line feed.
 */
#include "devlib/screen/pspaths.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string marker(int x, int y, int r, int type) {
    std::ostringstream out;
    write_postscript_marker(x, y, r, type, out);
    return out.str();
}

// The corners are cut by two units, so the path runs from (611, 58) to (609, 56) instead of
// through (611, 56). It ends at the point where it began.
TEST(PostScriptPanelOutline, WritesFourChamferedRecords) {
    std::ostringstream out;
    write_postscript_panel_outline(100, 56, 611, 448, out);
    EXPECT_EQ(out.str(),
              "  611   58 mt\r\n"
              "  609   56 lt  102   56 lt  100   58 lt  100  446 lt\r\n"
              "  102  448 lt  609  448 lt  611  446 lt  611   58 lt\r\n"
              " stroke\r\n");
}

struct MarkerCase {
    int x, y, r, type;
    const char* expected;
};

class PostScriptMarker : public testing::TestWithParam<MarkerCase> {};

// Markers write the second coordinate first: for x 100, y 200 and radius 3 the square starts at
// 197, 97, which is y - 3 and x - 3. A circle starts at y + r, the point at angle 0, so no stray
// line joins the start to the arc. Types outside 1 to 10 give an empty string.
TEST_P(PostScriptMarker, WritesPathThenPaint) {
    const MarkerCase& c = GetParam();
    EXPECT_EQ(marker(c.x, c.y, c.r, c.type), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PostScriptMarker,
    testing::Values(
        MarkerCase{100, 200, 3, 1,
                   "  197   97 mt  203   97 lt  203  103 lt  197  103 lt  197   97 lt\r\n"
                   " fill  \r\n"},
        MarkerCase{100, 200, 3, 2,
                   "  197   97 mt  203   97 lt  203  103 lt  197  103 lt  197   97 lt\r\n"
                   " stroke\r\n"},
        // Triangles and diamonds are one pixel larger than R.
        MarkerCase{100, 200, 3, 3,
                   "  196  100 mt  204   96 lt  204  104 lt  196  100 lt\r\n fill  \r\n"},
        MarkerCase{100, 200, 3, 6,
                   "  204  100 mt  196   96 lt  196  104 lt  204  100 lt\r\n stroke\r\n"},
        MarkerCase{100, 200, 3, 7,
                   "  196  100 mt  200   96 lt  204  100 lt  200  104 lt  196  100 lt\r\n"
                   " fill  \r\n"},
        MarkerCase{100, 200, 4, 10, "  204  100 mt  200  100    4 0 360 arc\r\n stroke\r\n"},
        MarkerCase{100, 200, 4, 9, "  204  100 mt  200  100    4 0 360 arc\r\n fill  \r\n"},
        MarkerCase{100, 200, 4, 0, ""}, MarkerCase{100, 200, 4, 11, ""},
        MarkerCase{100, 200, 4, -1, ""}));

TEST(GreekToSymbolLetter, MapsTheTableAndKeepsOthers) {
    struct Case {
        // Unsigned, so that codes above 0x7F can be listed without a narrowing error where char is
        // signed. The cast to char happens at the call.
        unsigned char code;
        char expected;
    };
    const Case cases[] = {
        {0x80, 'A'}, {0x95, 'C'}, {0x87, 'Q'}, {0x97, 'W'}, {0x85, 'Z'},  // capitals
        {0x98, 'a'}, {0x9F, 'q'}, {0xE5, 'J'}, {0xE9, 'j'}, {0xAA, 'V'},  // small letters
        {0xE0, 'w'}, {0x9D, 'z'}, {0x9A, 'g'},
        {'A', 'A'},  {'q', 'q'},  {' ', ' '},  {0xB0, static_cast<char>(0xB0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map_greek_to_symbol_letter(static_cast<char>(c.code)), c.expected)
            << "code " << int(c.code);
    }
}

}  // namespace
