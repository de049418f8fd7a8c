#include <gtest/gtest.h>

#include <string>

#include "devlib/screen/strokefont.hpp"
#include "platform/screen.hpp"
#include "test_fixtures.hpp"

namespace {

using korlan_test::colours_in;


int drawn_pixels() {
    int n = 0;
    for (std::uint8_t p : platform::framebuffer()) n += p != 0;
    return n;
}

}  // namespace

TEST(StrokeFont, StartScreenTitleLetterGeometry) {
    platform::set_video_mode();
    // One letter of the title: scale 1.5, depth 1 up and left in the shadow
    // colour, white outline, face in colour 9.
    draw_stroke_text("I", -101.5, 0.3, 82, 140, 1509, 11);
    // I spans grid x 2..8, y 0..14: pixels x 85..94, y 119..140 in pass 0.
    EXPECT_EQ(platform::get_pixel(85, 140), 15);  // (2,0), lower left of the serif
    EXPECT_EQ(platform::get_pixel(94, 140), 15);  // (8,0)
    EXPECT_EQ(platform::get_pixel(84, 139), 11);  // the same corner in the depth pass
    EXPECT_EQ(platform::get_pixel(90, 130), 9);   // the stem's face
    const auto counts = colours_in(80, 110, 100, 142);
    EXPECT_GT(counts.count(11), 0u);
    EXPECT_TRUE(colours_in(95, 110, 120, 142).count(9) == 0);  // nothing right of the letter
}

TEST(StrokeFont, TitleFitsAndAdvancesNineteenPixels) {
    platform::set_video_mode();
    draw_stroke_text("SPECTRUM ANALYSIS PROGRAM", -101.5, 0.3, 82, 140, 1509, 11);
    // 25 letters at 19 pixels: the last (M) starts at 82 + 24 * 19 = 538 and ends at 553.
    EXPECT_GT(colours_in(538, 119, 553, 140)[15], 0);
    EXPECT_EQ(colours_in(556, 100, 639, 160)[0], (639 - 556 + 1) * 61);
    EXPECT_EQ(colours_in(0, 100, 79, 160)[0], 80 * 61);
}

TEST(StrokeFont, NothingIsDrawnWhereNoLegibleTextFits) {
    const struct {
        double size;
        int x;
    } cases[] = {{0.4, 100}, {5.0, 600}, {5.0, 620}, {-101.5, 600}};
    for (const auto& c : cases) {
        platform::set_video_mode();
        draw_stroke_text("AB", c.size, 0.3, c.x, 200, 1509, 11);
        EXPECT_EQ(drawn_pixels(), 0) << "size " << c.size << " at x " << c.x;
    }
}

TEST(StrokeFont, SmallScaleDrawsOutlinesWithoutFill) {
    platform::set_video_mode();
    draw_stroke_text("O", 0.8, 0.5, 100, 200, 1509, 0);
    const auto counts = colours_in(90, 180, 120, 210);
    EXPECT_GT(counts.count(15), 0u);
    EXPECT_EQ(counts.count(9), 0u);
}

TEST(StrokeFont, LongTextIsScaledToEndBefore600) {
    platform::set_video_mode();
    draw_stroke_text(std::string(30, 'I'), 5.0, 0.5, 0, 300, 1509, 0);
    EXPECT_EQ(colours_in(600, 200, 639, 310)[0], 40 * 111);
    EXPECT_GT(drawn_pixels(), 0);
}

TEST(StrokeFont, ShadowEqualToOutlineTurnsTheOutlineGrey) {
    platform::set_video_mode();
    draw_stroke_text("I", 1.5, 0.3, 100, 200, 1509, 15);
    EXPECT_EQ(platform::get_pixel(103, 200), 7);
    platform::set_video_mode();
    draw_stroke_text("I", 1.5, 0.3, 100, 200, 709, 7);
    EXPECT_EQ(platform::get_pixel(103, 200), 9);
}

TEST(StrokeFont, SemicolonIsAnUpperDotWithACommaAndKeepsItsPlace) {
    platform::set_video_mode();
    draw_stroke_text("A;B", 1.0, 0.5, 100, 200, 1509, 0);
    // Advance 15: the semicolon at 115, the B at 130.
    EXPECT_GT(colours_in(119, 194, 121, 196)[15], 0);  // upper dot, grid y 4..6
    EXPECT_GT(colours_in(119, 197, 121, 202)[15], 0);  // the comma below the baseline
    EXPECT_EQ(platform::get_pixel(130, 200), 15);      // B's lower left corner
}

TEST(StrokeFont, CallersTextIsUnchanged) {
    platform::set_video_mode();
    const std::string text = "abc";
    draw_stroke_text(text, 1.0, 0.5, 100, 200, 1509, 0);
    EXPECT_EQ(text, "abc");
    EXPECT_GT(drawn_pixels(), 0);  // small letters are drawn as capitals
}

TEST(GreekKeys, MappingTable) {
    const struct {
        unsigned char in;
        char out;
    } cases[] = {{0x80, 'A'}, {0x82, 'G'}, {0x97, 'V'}, {0x98, 'a'}, {0xA9, 's'},
                 {0xAB, 't'}, {0xE0, 'v'}, {0xAA, 'w'}, {0xB0, static_cast<char>(0xB0)}, {'q', 'q'}};
    for (const auto& c : cases) {
        EXPECT_EQ(map_greek_key_to_latin(static_cast<char>(c.in)), c.out) << std::hex << int(c.in);
    }
}

TEST(GreekKeys, UpcaseWorksOnTheFirstNCharactersOnly) {
    std::string text = "ab\x82\x98\xAA" "cd";
    upcase_greek_keys(text, 5);
    EXPECT_EQ(text, "ABGaw" "cd");
    std::string short_text = "xy";
    upcase_greek_keys(short_text, 50);  // never beyond the text
    EXPECT_EQ(short_text, "XY");
}
