/*
 * Draws each widget on a 640 by 480 screen and reads single pixels back to check shape, colour and
 * extent. The screen, its current colour and its palette are shared state, so the fixture resets
 * them and the tests also look at what a drawing call leaves behind. Probes sit on edges, just
 * inside and just outside, and whole-screen counts catch pixels that strayed elsewhere.
 */
#include "devlib/screen/widgets.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.hpp"

namespace {

using platform::get_pixel;

// Neither black nor white, so that an untouched pixel differs from both the dark and the lit
// edges.
constexpr int kBackground = 1;

class Widgets : public ::testing::Test {
protected:
    // Also called by hand inside table loops, because the framework runs it once per test and not
    // once per case.
    void SetUp() override {
        platform::set_video_mode();
        platform::set_colour(kBackground);
        platform::rectangle(platform::Fill::solid, 0, 0, 639, 479);
    }
    // Both corners are included, so 45 to 55 covers 11 pixels each way. The comparison adds 1 for
    // each match.
    static int count(int colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += get_pixel(x, y) == colour;
        return n;
    }
    static int count_all(int colour) { return count(colour, 0, 0, 639, 479); }
};

struct PixelCase {
    int x, y, colour;
};

void expect_pixels(std::initializer_list<PixelCase> cases, const char* what) {
    for (const auto& c : cases) EXPECT_EQ(get_pixel(c.x, c.y), c.colour) << what << " at " << c.x << ',' << c.y;
}

// The cut takes three pixels from each corner: at the upper left (27, 56), (28, 56) and (27, 57)
// stay background, while (28, 57) is the lit slant between the two edges.
TEST_F(Widgets, RaisedPanelIsAnOctagonLitFromTheUpperLeft) {
    draw_raised_panel(27, 56, 611, 448, 12);
    expect_pixels({{27, 56, kBackground}, {611, 56, kBackground}, {27, 448, kBackground}, {611, 448, kBackground},
                   {28, 56, kBackground}, {27, 57, kBackground},            // cut corners
                   {29, 56, 15}, {300, 56, 15}, {609, 56, 15}, {28, 57, 15}, {27, 58, 15},  // top, upper left
                   {610, 57, 15}, {27, 300, 15}, {27, 446, 15}, {28, 447, 15},          // left, lower left
                   {29, 448, 0}, {300, 448, 0}, {609, 448, 0}, {610, 447, 0},           // bottom, lower right
                   {611, 446, 0}, {611, 300, 0}, {611, 58, 0},                          // right side
                   {28, 58, 12}, {300, 250, 12}, {610, 447 - 1, 12}, {26, 300, kBackground}},
                  "panel");
    // Callers that draw on after the panel find black as the current colour.
    EXPECT_EQ(platform::get_colour(), 0);
}

// The light is the reverse of the raised panel. The lower left corner is white and the upper right
// one black, so the white lines own the bottom row and the black ones the top row.
TEST_F(Widgets, FramedBoxLooksSunken) {
    draw_framed_box(59, 66, 579, 142, 5);
    expect_pixels({{59, 66, 0}, {300, 66, 0}, {579, 66, 0}, {59, 100, 0}, {59, 141, 0},  // top and left black
                   {59, 142, 15}, {300, 142, 15}, {579, 100, 15}, {579, 142, 15},    // bottom and right white
                   {60, 67, 5}, {300, 100, 5}, {578, 141, 5}, {58, 66, kBackground}},
                  "framed box");
}

// Depth 3 thickens the outline towards the upper left: the top edge lies on y 100, 99 and 98, and
// y 97 stays background. The right and bottom edges remain one pixel wide at x 200 and y 150.
TEST_F(Widgets, ButtonOutlineDepthThreeAndErasedWithZero) {
    const int x1 = 100, y1 = 100, x2 = 200, y2 = 150;
    draw_button_outline(x1, y1, x2, y2, 3);
    expect_pixels({{150, y1, 15}, {150, y1 - 1, 15}, {150, y1 - 2, 15}, {150, y1 - 3, kBackground},
                   {x1, 125, 15}, {x1 - 1, 125, 15}, {x1 - 2, 125, 15}, {x1 - 3, 125, kBackground},
                   {x2, 125, 15}, {x2 - 1, 125, 0}, {x2 + 1, 125, kBackground},
                   {150, y2, 15}, {150, y2 - 1, 0}, {150, y2 + 1, kBackground},
                   {x1, y1, 15}, {x2, y2, 0}, {150, 125, 0},  // the first copy's corner crosses (x1, y1)
                   {x1 - 1, y2 - 3, 15}, {x1 - 1, y2 - 2, kBackground},
                   {x1 - 2, y2 - 4, 15}, {x1 - 2, y2 - 3, kBackground},
                   {x2 - 1, y1 + 1, 15}, {x2 - 2, y1, 15}, {x2 - 1, y1 + 2, 0}},
                  "depth 3");
    // The white pixels are remembered so that the call with depth 0 can be held to exactly these
    // positions. The scanned area reaches one pixel beyond the expected extent on each side, which
    // would show up as a wrong count.
    std::vector<std::pair<int, int>> white;
    for (int y = y1 - 3; y <= y2 + 1; ++y)
        for (int x = x1 - 3; x <= x2 + 1; ++x)
            if (get_pixel(x, y) == 15) white.emplace_back(x, y);
    // Closed outline 2 * 97 + 2 * 47 + 4; each copy 147 of which 2 lie on earlier lines.
    EXPECT_EQ(white.size(), 292u + 145u + 145u);

    draw_button_outline(x1, y1, x2, y2, 0);
    for (const auto& [x, y] : white) EXPECT_EQ(get_pixel(x, y), 0) << x << ',' << y;
    EXPECT_EQ(count_all(15), 0);
    EXPECT_EQ(get_pixel(150, y1 - 3), kBackground);
}

// The size of the number still sets the thickness, here two lines at y 100 and 99, but the inside
// keeps what was on the screen.
TEST_F(Widgets, NegativeDepthDrawsWithoutTheBlackFill) {
    draw_button_outline(100, 100, 200, 150, -2);
    expect_pixels({{150, 100, 15}, {150, 99, 15}, {150, 98, kBackground}, {150, 125, kBackground}}, "depth -2");
}

TEST_F(Widgets, EveryMarkerShape) {
    const int x = 50, y = 50, r = 5, c = 14;
    const struct {
        std::int16_t type;
        // -1 means the count isn't checked, as for slanted and round shapes. With radius 5 the
        // filled square has 11 * 11 = 121 pixels and its outline 4 * 10 = 40.
        int pixels;  // of colour c in the marker's square
        std::vector<PixelCase> probes;
    } cases[] = {
        {marker_square_filled, 121, {{45, 45, c}, {55, 55, c}, {50, 50, c}, {44, 50, kBackground}}},
        {marker_square, 40, {{45, 45, c}, {55, 50, c}, {50, 50, kBackground}}},
        {marker_triangle_up_filled, -1, {{50, 45, c}, {45, 55, c}, {55, 55, c}, {50, 50, c}, {50, 54, c}, {46, 46, kBackground}}},
        {marker_triangle_up, -1, {{50, 45, c}, {45, 55, c}, {50, 55, c}, {50, 50, kBackground}}},
        {marker_triangle_down_filled, -1, {{50, 55, c}, {45, 45, c}, {55, 45, c}, {50, 50, c}, {46, 54, kBackground}}},
        {marker_triangle_down, -1, {{50, 55, c}, {50, 45, c}, {50, 50, kBackground}}},
        {marker_diamond_filled, -1, {{50, 45, c}, {45, 50, c}, {50, 55, c}, {55, 50, c}, {50, 50, c}, {52, 52, c}, {46, 46, kBackground}}},
        {marker_diamond, -1, {{50, 45, c}, {45, 50, c}, {50, 55, c}, {55, 50, c}, {50, 50, kBackground}}},
        {marker_circle_filled, -1, {{50, 45, c}, {45, 50, c}, {50, 50, c}, {53, 53, c}, {45, 45, kBackground}}},
        {marker_circle, -1, {{50, 45, c}, {55, 50, c}, {50, 55, c}, {50, 50, kBackground}, {45, 45, kBackground}}},
        {11, 0, {{50, 50, kBackground}}},
        {-1, 0, {{50, 50, kBackground}}},
    };
    for (const auto& m : cases) {
        SetUp();
        // A colour different from the marker's, so that the later check on the current colour
        // proves that the marker changed it.
        platform::set_colour(7);
        draw_marker(x, y, r, m.type, c);
        SCOPED_TRACE(m.type);
        for (const auto& p : m.probes) EXPECT_EQ(get_pixel(p.x, p.y), p.colour) << p.x << ',' << p.y;
        if (m.pixels >= 0) {
            EXPECT_EQ(count(c, 40, 40, 60, 60), m.pixels);
        }
        // Equal counts over the screen and over the square of radius 5 mean that no pixel fell
        // outside it.
        EXPECT_EQ(count_all(c), count(c, 45, 45, 55, 55)) << "outside its square";
        if (m.type >= 1 && m.type <= 10) {
            EXPECT_EQ(platform::get_colour(), c);
        }
    }
}

// Erasing paints the full 11 by 11 square black, ignores the colour passed in and leaves 7
// current. Colour 16 is refused, and the marker then must not be drawn in the colour that was
// current before.
TEST_F(Widgets, EraseMarkerKeepsTheCurrentColourAndARefusedColourDrawsNothing) {
    platform::set_colour(7);
    draw_marker(50, 50, 5, marker_erase, 14);
    EXPECT_EQ(count(0, 45, 45, 55, 55), 121);
    EXPECT_EQ(get_pixel(44, 50), kBackground);
    EXPECT_EQ(platform::get_colour(), 7);

    SetUp();
    platform::set_colour(7);
    draw_marker(50, 50, 5, marker_square_filled, 16);
    EXPECT_EQ(count_all(kBackground), 640 * 480);
    EXPECT_EQ(platform::get_colour(), 7);
}

TEST_F(Widgets, ArrowPointsAndFill) {
    // Tail (100, 200), tip (300, 200), width 10: half-width 5, head base at x 250.
    const std::vector<PixelCase> outline = {{100, 195, 12}, {250, 195, 12}, {250, 190, 12}, {300, 200, 12},
                                            {250, 210, 12}, {250, 205, 12}, {100, 205, 12}, {175, 195, 12},
                                            {275, 195, 12}, {275, 205, 12}};
    const struct {
        std::int32_t colours, closed;
        int tail_middle, shaft, head, outline_colour;
    } cases[] = {
        {1200, 1, 12, kBackground, kBackground, 12},
        {1214, 1, 12, 14, 14, 12},
        {1214, 0, kBackground, kBackground, kBackground, 12},
        {14, 1, 14, 14, 14, 14},  // no line colour: the fill colour draws the line
    };
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(c.colours);
        draw_arrow(100, 200, 300, 200, 10, c.colours, c.closed);
        for (const auto& p : outline) EXPECT_EQ(get_pixel(p.x, p.y), c.outline_colour) << p.x << ',' << p.y;
        EXPECT_EQ(get_pixel(100, 200), c.tail_middle);
        EXPECT_EQ(get_pixel(175, 200), c.shaft);
        EXPECT_EQ(get_pixel(285, 200), c.head);
        EXPECT_EQ(get_pixel(175, 190), kBackground);
        EXPECT_EQ(get_pixel(301, 200), kBackground);
        // Drawing an arrow redefines palette entry 12, also in the case where the line itself is
        // drawn in 14.
        EXPECT_EQ(platform::palette_entry(12), (platform::PaletteEntry{0x30, 0, 0}));
    }
}

// The palette must stay as it was too, so the decision to draw nothing comes before entry 12 is
// changed.
TEST_F(Widgets, ArrowWithNoColourOrNoLengthDrawsNothing) {
    const platform::PaletteEntry standard = platform::palette_entry(12);
    draw_arrow(100, 200, 300, 200, 10, 0, 1);
    draw_arrow(100, 200, 100, 200, 10, 1214, 1);
    EXPECT_EQ(count_all(kBackground), 640 * 480);
    EXPECT_EQ(platform::palette_entry(12), standard);
}

// The head base lies at three quarters of the length, at (160, 145). Adding and subtracting the
// offset gives the shaft corners (162, 141) and (157, 148) after truncation. The head corners fit
// a second offset added to those truncated points: 162 + 2.4 and 141 - 3.2 give (164, 137), while
// doubling the offset from the base would give (164, 138).
TEST_F(Widgets, DiagonalArrowPointsAreTruncatedAndTheFillStaysInside) {
    // (dx, dy) = (80, 60), length 100, half-width 4: side offset (-2.4, 3.2).
    draw_arrow(100, 100, 180, 160, 7, 1214, 1);
    expect_pixels({{102, 96, 12}, {162, 141, 12}, {164, 137, 12}, {180, 160, 12}, {154, 151, 12}, {157, 148, 12},
                   {97, 103, 12}},
                  "outline point");
    expect_pixels({{159, 144, 14}, {100, 100, 14}, {130, 122, 14}}, "fill");
    // The rectangle is the bounding box of the outline, so equal counts show that the fill did not
    // leak out.
    EXPECT_EQ(count(14, 97, 96, 180, 160), count_all(14));
    expect_pixels({{181, 160, kBackground}, {96, 103, kBackground}, {170, 130, kBackground}}, "outside");
}

TEST_F(Widgets, ArrowWithARefusedColour) {
    const struct {
        std::int32_t colours;
        bool outlined;
    } cases[] = {
        {1614, false},  // line colour refused: nothing, however good the fill colour
        {-1214, false},
        {1216, true},   // fill colour refused: the outline alone
        {16, false},    // no line colour, and the fill colour that stands for it is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        SetUp();
        // Read after SetUp in each round, so the comparison below is with the state just before
        // this arrow.
        const platform::PaletteEntry standard = platform::palette_entry(12);
        platform::set_colour(7);
        draw_arrow(100, 200, 300, 200, 10, c.colours, 1);
        EXPECT_EQ(count_all(14), 0);
        if (!c.outlined) {
            EXPECT_EQ(count_all(kBackground), 640 * 480);
            EXPECT_EQ(platform::palette_entry(12), standard);
            EXPECT_EQ(platform::get_colour(), 7);
        } else {
            EXPECT_GT(count_all(12), 0);
            EXPECT_EQ(get_pixel(175, 200), kBackground);
            // The two counts add up to the whole screen of 307200 pixels, so no third colour was
            // drawn.
            EXPECT_EQ(count_all(kBackground) + count_all(12), 640 * 480);
        }
    }
}

// A fill that starts in such a narrow shape could land outside it, which is why colour 14 must not
// appear anywhere.
TEST_F(Widgets, ThinSlantedArrowStaysAnOutline) {
    // Width below 2 counts as 2 (half-width 1): the head is too narrow to fill.
    draw_arrow(10, 10, 13, 12, 0, 1214, 1);
    EXPECT_EQ(count_all(14), 0);
    EXPECT_EQ(get_pixel(13, 12), 12);
}

}  // namespace
