/*
 * Draws on the 640 x 480 sixteen-colour screen and compares the pixels read back with sets worked
 * out by hand, by formula or from another drawing call. The screen, the drawing colour, the
 * current point and the palette are shared by all drawing functions, so every test starts from
 * set_video_mode and many call it again between cases. Drawing uses the colour last set, which is
 * 15 after a mode set. Lines, rectangles and ellipses come before the flood fill and image tests,
 * which use them to build their scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/screen.hpp"

namespace platform {
namespace {

using Point = std::pair<int, int>;
using PointSet = std::set<Point>;

// Reads the whole screen back through get_pixel, so the result holds screen coordinates and does
// not depend on how the pixels are stored.
PointSet pixels_of_colour(int colour) {
    PointSet found;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (get_pixel(x, y) == colour) found.insert({x, y});
        }
    }
    return found;
}

// Lit means any colour but 0. Something drawn in colour 0 therefore shows up only as pixels
// missing from this set.
PointSet lit_pixels() {
    PointSet found;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (get_pixel(x, y) != 0) found.insert({x, y});
        }
    }
    return found;
}

// Each test begins with a black screen, colour 15, the current point at (0, 0) and the standard
// palette, and the tests rely on these without setting them.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { set_video_mode(); }
};

// ---- mode and colour ----

TEST_F(ScreenTest, VideoModeResetsPixelsColourPointAndPalette) {
    // Every piece of state is moved away from its starting value first; otherwise the checks after
    // the second mode set would pass even if it reset nothing.
    set_colour(4);
    rectangle(Fill::solid, 0, 0, 639, 479);
    move_to(100, 200);
    set_palette_entry(5, {1, 2, 3});
    set_video_mode();
    EXPECT_TRUE(graphics_mode_active());
    EXPECT_TRUE(lit_pixels().empty());
    EXPECT_EQ(get_colour(), 15);
    EXPECT_EQ(current_x(), 0);
    EXPECT_EQ(current_y(), 0);
    EXPECT_EQ(palette_entry(5), standard_palette_entry(5));
}

TEST_F(ScreenTest, RestoreTextModeClearsAndLeavesGraphics) {
    set_pixel(3, 3);
    restore_text_mode();
    EXPECT_FALSE(graphics_mode_active());
    EXPECT_EQ(get_pixel(3, 3), 0);
}

// set_colour returns the colour it replaces, or -1 when it refuses, and a refused index leaves the
// current colour alone. That is why 9 is still there after all the refusals and comes back when 0
// is set.
TEST_F(ScreenTest, SetColourRefusesIndexesOutsideTheSixteen) {
    EXPECT_EQ(set_colour(9), 15);
    for (int refused : {-1, 16, 100, INT_MIN, INT_MAX}) {
        EXPECT_EQ(set_colour(refused), -1) << refused;
        EXPECT_EQ(get_colour(), 9) << refused;
    }
    EXPECT_EQ(set_colour(0), 9);
    EXPECT_EQ(get_colour(), 0);
}

TEST_F(ScreenTest, StandardPaletteIsTheVgaOne) {
    // Each channel is a six-bit level, and the sixteen entries use only 0, 21, 42 and 63. Entry 6
    // breaks the pattern of the dark colours with its green halved to 21, which gives brown
    // instead of dark yellow.
    const PaletteEntry expected[kColourCount] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    for (int i = 0; i < kColourCount; ++i) {
        EXPECT_EQ(standard_palette_entry(i), expected[i]) << i;
        EXPECT_EQ(palette_entry(i), expected[i]) << i;
    }
}

TEST_F(ScreenTest, PaletteChangeKeepsIndexesAndDropsBitsAboveSix) {
    set_colour(12);
    rectangle(Fill::solid, 10, 10, 20, 20);
    // A copy of the pixels is needed here, to compare with the framebuffer after the palette
    // change. Pixels hold colour indexes, so a new palette entry must not alter a single one.
    const std::vector<std::uint8_t> before(framebuffer().begin(), framebuffer().end());
    set_palette_entry(12, {0x30, 0, 0});
    EXPECT_EQ(palette_entry(12), (PaletteEntry{0x30, 0, 0}));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), framebuffer().begin()));
    // Only the low six bits of a channel are kept: 69 becomes 5 and 255 becomes 63. Values are
    // cut, not clamped, or 69 would have become 63.
    set_palette_entry(3, {64 + 5, 255, 63});
    EXPECT_EQ(palette_entry(3), (PaletteEntry{5, 63, 63}));
    set_palette_entry(16, {1, 1, 1});  // ignored
    set_palette_entry(-1, {1, 1, 1});
    // Entry 0 is the one to look at, because index 16 cut to four bits would land there.
    EXPECT_EQ(palette_entry(0), standard_palette_entry(0));
}

// Reading outside the screen gives -1, which no colour uses, while writing there does nothing. The
// last valid pixel is (639, 479).
TEST_F(ScreenTest, PixelsOutsideTheScreen) {
    EXPECT_EQ(get_pixel(-1, 0), -1);
    EXPECT_EQ(get_pixel(0, 480), -1);
    EXPECT_EQ(get_pixel(640, 0), -1);
    set_pixel(-1, -1);
    set_pixel(640, 480);
    EXPECT_TRUE(lit_pixels().empty());
    set_pixel(639, 479);
    EXPECT_EQ(get_pixel(639, 479), 15);
}

// ---- lines ----

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<Point> pixels;
};

// A line takes one step at a time along its longer axis and rounds the other coordinate. From (0,
// 0) to (5, 2) the heights are 0, 0.4, 0.8, 1.2, 1.6 and 2, giving rows 0, 0, 1, 1, 2, 2. In the
// tie case the height at x = 2 is exactly 0.5 and goes to row 1. Ties are settled from the left
// end whichever end is given first, so both directions must light the same pixels.
TEST_F(ScreenTest, LinePixelsFollowTheOneRuleInBothDirections) {
    const std::vector<LineCase> cases = {
        {"shallow staircase", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {"steep staircase", 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {"falling", 0, 2, 5, 0, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}},
        {"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"horizontal", 3, 7, 6, 7, {{3, 7}, {4, 7}, {5, 7}, {6, 7}}},
        {"vertical", 2, 9, 2, 6, {{2, 6}, {2, 7}, {2, 8}, {2, 9}}},
        {"one point", 8, 8, 8, 8, {{8, 8}}},
        {"tie rounds away from the left end", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
    };
    for (const auto& c : cases) {
        const PointSet expected(c.pixels.begin(), c.pixels.end());
        set_video_mode();
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lit_pixels(), expected) << c.name;
        set_video_mode();
        line(c.x2, c.y2, c.x1, c.y1);
        EXPECT_EQ(lit_pixels(), expected) << c.name << " reversed";
    }
}

// Erasing works only if the way back covers exactly the pixels of the way out; a tie rounded
// differently would leave specks behind.
TEST_F(ScreenTest, LineRedrawnBackwardsInBlackErasesIt) {
    const int lines[][4] = {{10, 10, 600, 37}, {320, 5, 301, 470}, {0, 479, 639, 0}, {50, 60, 51, 400}};
    for (const auto& l : lines) {
        set_colour(14);
        line(l[0], l[1], l[2], l[3]);
        set_colour(0);
        line(l[2], l[3], l[0], l[1]);
    }
    EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(ScreenTest, LinesAreClippedHoweverFarTheirEnds) {
    line(-10, 5, 3, 5);
    EXPECT_EQ(lit_pixels(), (PointSet{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));

    set_video_mode();
    // The ends are exactly on x = y, so the visible part is the 480 pixels from (0, 0) to (479,
    // 479). Clipping must not shift the line or change its slope.
    line(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
    PointSet diagonal;
    for (int i = 0; i < kScreenHeight; ++i) diagonal.insert({i, i});
    EXPECT_EQ(lit_pixels(), diagonal);

    set_video_mode();
    line(-5000, -1, 5000, -1);
    line(700, 0, 700, 479);
    EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(ScreenTest, LinesBetweenTheEndsOfTheIntegerRangeKeepTheirCourse) {
    struct Case {
        int x1, y1, x2, y2;
        int x0, dx, y0, dy, count;  // the expected pixels: (x0 + t dx, y0 + t dy), t = 0 .. count - 1
    };
    const Case cases[] = {
        {INT_MIN, INT_MIN + 5, INT_MAX, INT_MAX, 0, 1, 2, 1, 478},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN + 5, 0, 1, 2, 1, 478},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 1, 0, 1, 480},
        {0, 479, INT_MAX, INT_MIN, 479, -1, 0, 1, 480},
        {5, INT_MIN, 5, INT_MAX, 5, 0, 0, 1, 480},
        {0, 0, INT_MAX, 1, 0, 1, 0, 0, 640},
        {INT_MIN, 0, INT_MAX, 0, 0, 1, 0, 0, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ',' << c.y1 << " - " << c.x2 << ',' << c.y2);
        set_video_mode();
        move_to(c.x1, c.y1);
        line_to(c.x2, c.y2);
        PointSet expected;
        for (int t = 0; t < c.count; ++t) expected.insert({c.x0 + t * c.dx, c.y0 + t * c.dy});
        EXPECT_EQ(lit_pixels(), expected);
    }
}

TEST_F(ScreenTest, RectanglesAndEllipsesAtTheEndsOfTheIntegerRange) {
    // All four edges lie off the screen, so an outline around everything shows nothing.
    rectangle(Fill::outline, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(lit_pixels().empty());
    // With both corners on row 3 the outline is a single row, cut to the screen's 640 pixels.
    rectangle(Fill::outline, INT_MAX, 3, INT_MIN, 3);
    EXPECT_EQ(lit_pixels().size(), static_cast<std::size_t>(kScreenWidth));
    set_video_mode();
    // INT_MIN as a radius has the size 2147483648, one more than an int can hold. Even so, these
    // ellipses stay out of sight: from a centre at INT_MIN, a radius of INT_MAX reaches only to
    // -1.
    const int far_centres[][2] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const auto& [cx, cy] : far_centres) {
        ellipse(Fill::outline, cx, cy, INT_MAX, INT_MIN);
        ellipse(Fill::solid, cx, cy, INT_MIN, INT_MAX);
    }
    EXPECT_TRUE(lit_pixels().empty());
    rectangle(Fill::solid, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    set_colour(0);
    // The screen was filled just before, so this black ellipse has to cover every pixel for the
    // check to hold.
    ellipse(Fill::solid, 320, 240, INT_MIN, INT_MIN);
    EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(ScreenTest, LineToDrawsFromTheCurrentPointAndMovesThere) {
    move_to(2, 2);
    line_to(4, 2);
    line_to(4, 3);
    EXPECT_EQ(current_x(), 4);
    EXPECT_EQ(current_y(), 3);
    EXPECT_EQ(lit_pixels(), (PointSet{{2, 2}, {3, 2}, {4, 2}, {4, 3}}));
}

// ---- rectangles ----

TEST_F(ScreenTest, RectanglesIncludeBothCornersInEitherOrder) {
    // The same two opposite corners in all four orders. The box is 4 x 3 pixels with both corners
    // included, so its interior is just (11, 21) and (12, 21).
    const int orders[][4] = {{10, 20, 13, 22}, {13, 22, 10, 20}, {10, 22, 13, 20}, {13, 20, 10, 22}};
    PointSet outline;
    for (int x = 10; x <= 13; ++x) outline.insert({{x, 20}, {x, 22}});
    outline.insert({{10, 21}, {13, 21}});
    for (const auto& o : orders) {
        set_video_mode();
        rectangle(Fill::outline, o[0], o[1], o[2], o[3]);
        EXPECT_EQ(lit_pixels(), outline);
        set_video_mode();
        rectangle(Fill::solid, o[0], o[1], o[2], o[3]);
        PointSet solid = outline;
        solid.insert({{11, 21}, {12, 21}});
        EXPECT_EQ(lit_pixels(), solid);
    }
}

TEST_F(ScreenTest, RectanglesAreClipped) {
    rectangle(Fill::solid, -100, -100, 1, 1);
    EXPECT_EQ(lit_pixels(), (PointSet{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    set_video_mode();
    // The edges are each one pixel outside. If the corners were clamped to the screen, a frame
    // would appear along its border.
    rectangle(Fill::outline, -1, -1, 640, 480);  // every edge off the screen
    EXPECT_TRUE(lit_pixels().empty());
    // Only the top and left edges are visible. (639, 479) lies inside the outline and stays black,
    // since the right and bottom edges are cut away and not moved in.
    rectangle(Fill::outline, 638, 478, 9000, 9000);
    EXPECT_EQ(lit_pixels(), (PointSet{{638, 478}, {639, 478}, {638, 479}}));
}

// ---- ellipses ----

struct Radii {
    int rx, ry;
};
// The zero radii give a point and straight lines, and the very flat and very tall ones are where
// an outline most easily breaks up.
const Radii kRadii[] = {{0, 0}, {0, 5}, {7, 0}, {1, 1}, {2, 1}, {10, 3}, {3, 10}, {7, 7}, {50, 50}, {200, 2}, {2, 200}, {150, 90}};

TEST_F(ScreenTest, EllipseOutlineIsSymmetricReachesItsExtremesAndHasNoGaps) {
    const int cx = 320, cy = 240;
    for (const auto r : kRadii) {
        set_video_mode();
        ellipse(Fill::outline, cx, cy, r.rx, r.ry);
        const PointSet outline = lit_pixels();
        SCOPED_TRACE(testing::Message() << "rx " << r.rx << " ry " << r.ry);
        // With a zero radius some of these extremes fall together on the centre, which must then
        // be lit.
        for (const Point& p : {Point{cx - r.rx, cy}, Point{cx + r.rx, cy}, Point{cx, cy - r.ry}, Point{cx, cy + r.ry}}) {
            EXPECT_TRUE(outline.count(p)) << p.first << "," << p.second;
        }
        for (const auto& [x, y] : outline) {
            EXPECT_LE(std::abs(x - cx), r.rx);
            EXPECT_LE(std::abs(y - cy), r.ry);
            // Every pixel needs its mirror image across both axes through the centre.
            EXPECT_TRUE(outline.count({2 * cx - x, y}) && outline.count({x, 2 * cy - y}));
            int neighbours = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                // Counts the lit pixels among the eight around this one; the first condition
                // leaves out the pixel itself.
                for (int dy = -1; dy <= 1; ++dy) neighbours += (dx || dy) && outline.count({x + dx, y + dy});
            }
            // Radii 0 and 0 light a single pixel, which has no neighbour to find.
            if (outline.size() > 1) {
                EXPECT_GE(neighbours, 1) << x << "," << y;
            }
        }
    }
}

TEST_F(ScreenTest, EllipseNegativeRadiiCountAsTheirSize) {
    ellipse(Fill::outline, 100, 100, 20, 8);
    const PointSet positive = lit_pixels();
    set_video_mode();
    ellipse(Fill::outline, 100, 100, -20, -8);
    EXPECT_EQ(lit_pixels(), positive);
}

// The filled ellipse is exactly the outline plus what a fill from its centre
// reaches inside it; the fill also shows the stroked outline does not leak.
TEST_F(ScreenTest, FilledEllipseIsTheOutlinePlusItsInterior) {
    const int cx = 300, cy = 200;
    for (const auto r : kRadii) {
        SCOPED_TRACE(testing::Message() << "rx " << r.rx << " ry " << r.ry);
        set_video_mode();
        set_colour(12);
        ellipse(Fill::outline, cx, cy, r.rx, r.ry);
        set_colour(14);
        // The fill spreads from the centre up to colour 12. When a radius is 0 the centre is
        // itself on the outline, so nothing is filled and the outline alone is expected.
        flood_fill(cx, cy, 12);
        PointSet expected = pixels_of_colour(12);
        const PointSet inside = pixels_of_colour(14);
        expected.insert(inside.begin(), inside.end());
        for (const auto& [x, y] : inside) {
            // A leak would run out over the open screen, so one pixel outside the bounding box is
            // enough to stop the test.
            ASSERT_TRUE(std::abs(x - cx) <= r.rx && std::abs(y - cy) <= r.ry) << "fill leaked at " << x << "," << y;
        }
        set_video_mode();
        ellipse(Fill::solid, cx, cy, r.rx, r.ry);
        EXPECT_EQ(lit_pixels(), expected);
    }
}

TEST_F(ScreenTest, EllipsesAreClipped) {
    ellipse(Fill::solid, 0, 0, 10, 10);
    for (const auto& [x, y] : lit_pixels()) EXPECT_TRUE(x >= 0 && y >= 0);
    EXPECT_EQ(get_pixel(10, 0), 15);
    EXPECT_EQ(get_pixel(0, 10), 15);
    set_video_mode();
    // The screen corners are only 400 pixels from the centre, so the whole screen lies deep
    // inside.
    ellipse(Fill::solid, 320, 240, 100000, 100000);  // radii beyond any screen
    EXPECT_TRUE(lit_pixels().size() == static_cast<std::size_t>(kScreenWidth * kScreenHeight));
}

// ---- flood fill ----

TEST_F(ScreenTest, FloodFillStaysInsideADiagonallySteppedOutline) {
    set_colour(12);
    move_to(100, 50);  // diamond of diagonal strokes: 8-connected steps only
    line_to(150, 100);
    line_to(100, 150);
    line_to(50, 100);
    line_to(100, 50);
    set_colour(14);
    flood_fill(100, 100, 12);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The strokes are the pixels whose horizontal and vertical distances from the centre
            // add up to exactly 50. They touch only at their corners, so the fill may spread up,
            // down, left and right but not diagonally, or it would slip between them. (120, 120)
            // is at 40 and filled; (125, 125) is at 50 and keeps colour 12.
            const int distance = std::abs(x - 100) + std::abs(y - 100);
            const int expected = distance < 50 ? 14 : distance == 50 ? 12 : 0;
            ASSERT_EQ(get_pixel(x, y), expected) << x << "," << y;
        }
    }
}

// Only the boundary colour given to flood_fill stops it. The line in colour 9 is painted over, and
// the region below it is reached too.
TEST_F(ScreenTest, FloodFillCoversOtherColoursUpToTheBoundary) {
    set_colour(4);
    rectangle(Fill::outline, 10, 10, 20, 20);
    set_colour(9);
    line(12, 15, 18, 15);  // not the boundary colour: filled over
    set_colour(2);
    flood_fill(15, 12, 4);
    for (int y = 11; y <= 19; ++y) {
        for (int x = 11; x <= 19; ++x) EXPECT_EQ(get_pixel(x, y), 2) << x << "," << y;
    }
    EXPECT_EQ(get_pixel(10, 10), 4);
    EXPECT_EQ(get_pixel(9, 15), 0);
}

// The walk passes through pixels already of the fill colour: it ends, and it
// reaches what lies beyond them.
TEST_F(ScreenTest, FloodFillThroughTheRegionsOwnColour) {
    set_colour(4);
    rectangle(Fill::outline, 0, 0, 639, 479);
    set_colour(7);
    rectangle(Fill::solid, 1, 1, 638, 478);
    set_colour(3);
    set_pixel(600, 400);
    set_colour(7);
    flood_fill(320, 240, 4);
    EXPECT_EQ(get_pixel(600, 400), 7);
    // The fill must turn the one odd pixel to 7 and leave the frame alone: 638 x 478 pixels,
    // everything inside the border.
    EXPECT_EQ(pixels_of_colour(7).size(), static_cast<std::size_t>(638 * 478));
}

TEST_F(ScreenTest, FloodFillSeedOnBoundaryOrOffScreenDoesNothing) {
    set_colour(4);
    rectangle(Fill::outline, 10, 10, 20, 20);
    set_colour(2);
    flood_fill(10, 15, 4);
    flood_fill(-1, 15, 4);
    flood_fill(15, 480, 4);
    EXPECT_TRUE(pixels_of_colour(2).empty());
}

TEST_F(ScreenTest, FloodFillOfAnOpenRegionStopsAtTheScreenEdge) {
    set_colour(5);
    // No pixel has colour 3, so only the edges of the screen can end this fill.
    flood_fill(0, 0, 3);
    EXPECT_EQ(pixels_of_colour(5).size(), static_cast<std::size_t>(kScreenWidth * kScreenHeight));
}

// ---- images ----

void draw_pattern(int x0, int y0, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            set_colour((x * 3 + y * 5) % 16);
            set_pixel(x0 + x, y0 + y);
        }
    }
}

TEST_F(ScreenTest, ImageLayoutIsSizeThenPackedRows) {
    set_colour(0xA);
    set_pixel(100, 50);
    set_colour(0x3);
    set_pixel(101, 50);
    set_colour(0xF);
    set_pixel(102, 51);
    const auto image = get_image(100, 50, 102, 51);  // 3 x 2: two bytes a row
    ASSERT_EQ(image.size(), image_size(3, 2));
    // Width and height come first, low byte before high byte. Each byte then holds two pixels, the
    // left one in the high half: A and 3 make 0xA3. The third pixel of a row has a byte to itself
    // with the low half empty, so the F at (102, 51) becomes 0xF0.
    EXPECT_EQ(image, (std::vector<std::uint8_t>{3, 0, 2, 0, 0xA3, 0x00, 0x00, 0xF0}));
    EXPECT_EQ(image_size(300, 2), 4u + 2 * 150);
    EXPECT_EQ(image_size(0, 0), 4u);
}

TEST_F(ScreenTest, ImageRoundTripsAndReplacesWhatLiesBeneath) {
    draw_pattern(30, 40, 17, 9);
    // Columns 30 to 46 and rows 40 to 48 make 17 x 9 pixels. With an odd width, half a byte is
    // left over at the end of each row.
    const auto image = get_image(46, 48, 30, 40);  // corners in either order
    ASSERT_EQ(image[0] | (image[1] << 8), 17);
    ASSERT_EQ(image[2] | (image[3] << 8), 9);
    set_colour(6);
    rectangle(Fill::solid, 200, 200, 300, 300);
    ASSERT_TRUE(put_image(210, 220, image));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 17; ++x) EXPECT_EQ(get_pixel(210 + x, 220 + y), get_pixel(30 + x, 40 + y));
    }
    // The pixels just left and right of the image keep their 6, so the unused half byte of a row
    // is not drawn. Within the image, pixels of colour 0 replace the 6 as well.
    EXPECT_EQ(get_pixel(209, 220), 6);
    EXPECT_EQ(get_pixel(227, 220), 6);
}

TEST_F(ScreenTest, GetImageRecordsTheClippedSize) {
    draw_pattern(0, 0, 5, 5);
    // Columns -3 to 4 are cut to 0 to 4, and the header records the 5 that remain, not the 8 asked
    // for. An area wholly off the screen gives only the header, with both sizes 0.
    const auto corner = get_image(-3, -2, 4, 4);
    EXPECT_EQ(corner[0] | (corner[1] << 8), 5);
    EXPECT_EQ(corner[2] | (corner[3] << 8), 5);
    EXPECT_EQ(corner, get_image(0, 0, 4, 4));
    const auto outside = get_image(700, 10, 800, 20);
    EXPECT_EQ(outside, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(get_image(0, 0, 639, 479).size(), image_size(640, 480));
}

TEST_F(ScreenTest, PutImageIsClippedAtEveryEdge) {
    draw_pattern(0, 0, 6, 4);
    const auto image = get_image(0, 0, 5, 3);
    const Point places[] = {{-3, -2}, {636, 10}, {10, 477}, {637, 478}};
    for (const auto& [px, py] : places) {
        set_video_mode();
        ASSERT_TRUE(put_image(px, py, image));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // An image pixel keeps its place when others are cut off: with the image at (-3,
                // -2), screen pixel (0, 0) shows image pixel (3, 2), whose colour is (9 + 10) % 16
                // = 3.
                const int sx = px + x, sy = py + y;
                const int expected = (x * 3 + y * 5) % 16;
                if (sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight) {
                    EXPECT_EQ(get_pixel(sx, sy), expected) << px << "," << py;
                }
            }
        }
    }
}

TEST_F(ScreenTest, MalformedImagesAreRefusedWithoutDrawing) {
    const std::vector<std::uint8_t> too_short_header = {1, 0};
    // The header promises 4 x 4 pixels, which take 4 rows of 2 bytes, but only 3 bytes follow. The
    // length is checked before drawing, so not even the first row appears.
    const std::vector<std::uint8_t> missing_rows = {4, 0, 4, 0, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(put_image(0, 0, too_short_header));
    EXPECT_FALSE(put_image(0, 0, missing_rows));
    EXPECT_TRUE(lit_pixels().empty());
    // Bytes beyond the promised size do no harm: one pixel is read from the high half of 0x90, and
    // the rest is ignored.
    const std::vector<std::uint8_t> with_spare_bytes = {1, 0, 1, 0, 0x90, 0x12, 0x34};
    EXPECT_TRUE(put_image(5, 5, with_spare_bytes));
    EXPECT_EQ(lit_pixels(), (PointSet{{5, 5}}));
    EXPECT_EQ(get_pixel(5, 5), 9);
}

// Clearing touches only the pixels; unlike a mode set it keeps the drawing colour.
TEST_F(ScreenTest, ClearScreenBlanksEveryPixel) {
    set_colour(3);
    rectangle(Fill::solid, 0, 0, 639, 479);
    clear_screen();
    EXPECT_TRUE(lit_pixels().empty());
    EXPECT_EQ(get_colour(), 3);
}

}  // namespace
}  // namespace platform
