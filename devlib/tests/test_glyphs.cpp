/*
 * Checks draw_glyph by reading the screen back. A test starts from a screen filled with one
 * colour, draws a hand-built record and compares chosen pixels; where the whole 640 x 480 screen
 * is counted as well, stray pixels show up too. In a record, bytes 0-1 and 2-3 hold the decimal
 * digits of width and height, and the pixels follow from byte 4, two to a byte with the high half
 * on the left.
 */
#include "devlib/screen/glyphs.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/screen.hpp"

namespace {

using platform::get_pixel;

// Not 0, so that pixels drawn in colour 0 still stand out from it.
constexpr int kBackground = 1;

class Glyphs : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_video_mode();
        platform::set_colour(kBackground);
        platform::rectangle(platform::Fill::solid, 0, 0, 639, 479);
    }
    static int count_not_background() {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += get_pixel(x, y) != kBackground;
        return n;
    }
};

// 8 x 17: row 0 = F0 0F 00 11 (columns 0, 3, 6, 7 set), row 16 = 00 00 00 80 (column 6).
std::unique_ptr<GlyphRecord> eight_by_seventeen() {
    auto glyph = std::make_unique<GlyphRecord>();
    glyph->bytes[0] = 0;
    glyph->bytes[1] = 8;
    glyph->bytes[2] = 1;
    glyph->bytes[3] = 7;
    const std::uint8_t first_row[] = {0xF0, 0x0F, 0x00, 0x11};
    for (int b = 0; b < 4; ++b) glyph->bytes[4 + b] = first_row[b];
    glyph->bytes[4 + 16 * 4 + 3] = 0x80;
    // 17 rows of 4 bytes take up bytes 4 to 71, so this one lies past the pixels and must not be
    // drawn.
    glyph->bytes[73] = 0xFF;  // the ignored rest of the record
    return glyph;
}

TEST_F(Glyphs, UprightEightBySeventeen) {
    const auto glyph = eight_by_seventeen();
    EXPECT_EQ(glyph->width(), 8);
    EXPECT_EQ(glyph->height(), 17);
    draw_glyph(100, 100, *glyph, 0, 14);
    const struct {
        int x, y, colour;
    } cases[] = {{100, 100, 14}, {101, 100, kBackground}, {102, 100, kBackground}, {103, 100, 14},
                 {104, 100, kBackground}, {106, 100, 14}, {107, 100, 14}, {106, 116, 14},
                 {107, 116, kBackground}, {106, 117, kBackground}, {108, 100, kBackground}};
    for (const auto& c : cases) EXPECT_EQ(get_pixel(c.x, c.y), c.colour) << c.x << ',' << c.y;
    // Four pixels from row 0 and one from row 16.
    EXPECT_EQ(count_not_background(), 5);
    EXPECT_EQ(platform::get_colour(), 14);
}

TEST_F(Glyphs, TurnedReadsUpward) {
    const auto glyph = eight_by_seventeen();
    draw_glyph(200, 300, *glyph, 1, 14);
    // Glyph pixel (column i, row r) lands at (200 + r, 300 - i).
    const struct {
        int x, y, colour;
    } cases[] = {{200, 300, 14}, {200, 299, kBackground}, {200, 297, 14}, {200, 294, 14},
                 {200, 293, 14}, {216, 294, 14}, {216, 293, kBackground}, {201, 300, kBackground}};
    for (const auto& c : cases) EXPECT_EQ(get_pixel(c.x, c.y), c.colour) << c.x << ',' << c.y;
    EXPECT_EQ(count_not_background(), 5);
    // Within x 200..216 and y 293..300.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (get_pixel(x, y) != kBackground) {
                EXPECT_TRUE(x >= 200 && x <= 216 && y >= 293 && y <= 300) << x << ',' << y;
            }
}

TEST_F(Glyphs, ColourRule) {
    const auto glyph = eight_by_seventeen();
    const struct {
        std::int16_t colour;
        int drawn;
    } cases[] = {{17, 0}, {-1, 0}, {0, 0}, {15, 15}, {16, 9}};  // 16: the platform keeps the current colour
    for (const auto& c : cases) {
        // Clears the previous case's glyph, which covers the same pixels.
        SetUp();
        // Differs from 0, so that keeping the current colour for 16 can be told from falling back
        // to 0.
        platform::set_colour(9);
        draw_glyph(10, 10, *glyph, 0, c.colour);
        EXPECT_EQ(get_pixel(10, 10), c.drawn) << c.colour;
    }
}

// A width of 3 takes two bytes a row, for columns 0-1 and 2-3, and both halves of the second are
// drawn.
TEST_F(Glyphs, OddWidthDrawsTheLowHalfOfTheLastByte) {
    auto glyph = std::make_unique<GlyphRecord>();
    glyph->bytes[1] = 3;
    glyph->bytes[3] = 1;
    glyph->bytes[4] = 0x01;
    glyph->bytes[5] = 0x01;  // column 3, beyond the width of 3
    draw_glyph(50, 50, *glyph, 0, 14);
    EXPECT_EQ(get_pixel(51, 50), 14);
    EXPECT_EQ(get_pixel(53, 50), 14);
    EXPECT_EQ(count_not_background(), 2);
}

TEST_F(Glyphs, RecordClaimingMoreThanItHoldsIsClipped) {
    // 20 x 20 would need 200 pixel bytes; the record holds 70: seven rows of 10.
    auto glyph = std::make_unique<GlyphRecord>();
    glyph->bytes[0] = 2;
    glyph->bytes[2] = 2;
    for (std::size_t i = 4; i < GlyphRecord::kSize; ++i) glyph->bytes[i] = 0xFF;
    draw_glyph(300, 200, *glyph, 0, 14);
    EXPECT_EQ(count_not_background(), 7 * 20);
    // Seven rows starting at y = 200 end at 206.
    EXPECT_EQ(get_pixel(319, 206), 14);
    EXPECT_EQ(get_pixel(300, 207), kBackground);

    SetUp();
    glyph->bytes[0] = 9;  // 99 x 99, and bytes beyond 9 as well
    glyph->bytes[1] = 9;
    // Height digits this large must not carry the drawing past the record: it stops after the 70
    // pixel bytes.
    glyph->bytes[2] = 255;
    glyph->bytes[3] = 255;
    draw_glyph(0, 479, *glyph, 1, 14);
    EXPECT_EQ(count_not_background(), 100 + 40);  // one row of 50 bytes, then 20 bytes of the next
    EXPECT_EQ(get_pixel(0, 479 - 99), 14);
    // Turned, column i lies at y = 479 - i, so the 40 pixels of the second row end at column 39.
    EXPECT_EQ(get_pixel(1, 479 - 39), 14);
    EXPECT_EQ(get_pixel(1, 479 - 40), kBackground);
}

}  // namespace
