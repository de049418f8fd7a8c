/*
 * Checks glyph text drawing by counting pixels on the screen, then checks how data files are
 * located and whether the installed fonts are usable. The drawing tests fill a made-up font with
 * solid squares, so each expected count is simply cells times 64. The file tests steer the lookup
 * through KORLAN_DOS_DIR, KORLAN_HOME and the current folder, and each sets both variables itself
 * before it opens or loads anything. The last test decodes the installed cell font into pixels and
 * compares its glyphs with one another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "analysis/app/start_screen.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/data_files.hpp"
#include "analysis/state/records.hpp"
#include "korlan_runner.hpp"
#include "platform/screen.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_fixtures.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace {

using korlan_test::colours_in;


// A font whose every glyph is a full 8 x 8 square, except glyph g, a single pixel.
void fill_test_font(GlyphFont& font, int marked_glyph) {
    // Glyph numbers start at 1, and 0 stands for a code without a glyph, so passing 0 as the
    // marked glyph leaves every glyph solid.
    for (int g = 1; g <= GlyphFont::kGlyphs; ++g) {
        auto& record = font.glyph[g];
        record.fill(0);
        record[1] = 8;
        record[3] = 8;
        // Pixels follow the four size digits, two to a byte: 8 rows of 4 bytes make 32.
        for (int i = 4; i < 4 + 32; ++i) record[static_cast<std::size_t>(i)] = g == marked_glyph ? 0 : 0xFF;
        // The high half of a byte is the left pixel, so 0xF0 lights the top left corner alone.
        if (g == marked_glyph) record[4] = 0xF0;
    }
}

class GlyphText : public ::testing::Test {
protected:
    void SetUp() override {
        reset_screen_size();
        platform::set_video_mode();
    }
    GlyphFonts fonts_{};
};

}  // namespace

TEST_F(GlyphText, SpecGivesColourAndCount) {
    fill_test_font(fonts_.text, 0);
    draw_glyph_text(fonts_, "ABCDEFGHIJKL", 10, 0, 0);
    EXPECT_EQ(colours_in(0, 0, 79, 7)[15], 80 * 8);  // ten characters in white
    EXPECT_EQ(colours_in(80, 0, 100, 7)[15], 0);
    draw_glyph_text(fonts_, "ABCDEFGHIJKL", 10, 0, 20, 4);
    EXPECT_EQ(colours_in(0, 20, 79, 27)[4], 80 * 8);
    // A count of 0 draws nothing: the whole 640-pixel strip stays black.
    draw_glyph_text(fonts_, "ABCDEFGHIJKL", 0, 0, 40, 1);
    EXPECT_EQ(colours_in(0, 40, 639, 47)[0], 640 * 8);
}

TEST_F(GlyphText, BlanksLeaveTheirPlaceAndCountStopsAtTheText) {
    fill_test_font(fonts_.text, 0);
    draw_glyph_text(fonts_, "A B", 99, 0, 0);  // n far beyond the text
    EXPECT_EQ(colours_in(8, 0, 15, 7)[0], 64);
    EXPECT_EQ(colours_in(16, 0, 23, 7)[15], 64);
    EXPECT_EQ(colours_in(24, 0, 639, 7)[15], 0);
}

TEST_F(GlyphText, GreekCodesUseTheGlyphOfCodeMinus58) {
    // code 152 (alpha in code page 737) is drawn with glyph 94 - 32 = 62, "^"'s place.
    EXPECT_EQ(text_glyph_index(152), '^' - 32);
    // 184 is the last code that is shifted: 184 - 58 = 126, glyph 94. From 185 on there is no
    // glyph.
    EXPECT_EQ(text_glyph_index(184), 126 - 32);
    EXPECT_EQ(text_glyph_index(185), 0);
    EXPECT_EQ(text_glyph_index(255), 0);
    EXPECT_EQ(text_glyph_index(10), 0);
    EXPECT_EQ(cell_glyph_index(127), 0);
    EXPECT_EQ(cell_glyph_index('!'), 1);
    // Only the expected glyph is sparse; any other would also light the pixel at 101 and fail the
    // last check.
    fill_test_font(fonts_.text, '^' - 32);
    draw_glyph_text(fonts_, std::string(1, static_cast<char>(152)), 1, 100, 100);
    EXPECT_EQ(platform::get_pixel(100, 100), 15);
    EXPECT_EQ(platform::get_pixel(101, 100), 0);
}

TEST_F(GlyphText, BoxedTextHorizontalAndUpward) {
    fill_test_font(fonts_.cell, 0);
    // 0x4F is white (15) on red (4). Five cells are 40 pixels, and the box goes one column
    // further, to x 140, so 25 columns remain after the two letters.
    draw_boxed_glyph_text(fonts_, 100, 100, "AB", 5, 0, 0x4F);
    EXPECT_EQ(colours_in(100, 100, 115, 107)[15], 16 * 8);  // two white glyphs
    EXPECT_EQ(colours_in(116, 100, 140, 107)[4], 25 * 8);   // the rest of the red box
    EXPECT_EQ(platform::get_pixel(141, 100), 0);

    // Upward text starts at the bottom: A takes rows 300 to 293, B 292 to 285. Row 285 is in
    // neither count, and the two trailing blanks light nothing.
    draw_boxed_glyph_text(fonts_, 300, 300, "AB  ", 4, 1, 15);  // reads upward, no background
    EXPECT_EQ(colours_in(300, 286, 307, 300)[15], 15 * 8);
    EXPECT_EQ(colours_in(300, 260, 307, 284)[15], 0);
}

TEST(DataFiles, CurrentFolderIsSearchedFirst) {
    testing_support::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "dos");
    folder.write("dos/GAMALIST", "dos copy");
    ::setenv("KORLAN_DOS_DIR", (folder.path() / "dos").c_str(), 1);
    ::setenv("KORLAN_HOME", (folder.path() / "home").c_str(), 1);
    std::int16_t unit = 60;
    // The unit goes in and out: a positive one is kept, a negative one comes back positive (-15 as
    // 15), and 0 reports that no file was opened.
    std::ifstream in = locate_and_open_data_file("GAMALIST", unit);
    EXPECT_EQ(unit, 60);
    folder.write("GAMALIST", "current copy");
    unit = -15;
    in = locate_and_open_data_file("GAMALIST", unit);
    EXPECT_EQ(unit, 15);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "current copy");
    unit = 60;
    in = locate_and_open_data_file("NOSUCH.DAT", unit);
    // The unit is set to 60 again before each failing call, so the 0 must come from that call.
    EXPECT_EQ(unit, 0);
    unit = 60;
    in = locate_and_open_data_file("../GAMALIST", unit);
    // Seen from the dos folder this name would reach the current copy, which exists by now, yet it
    // must not be opened.
    EXPECT_EQ(unit, 0);
}

TEST(DataFiles, InstalledFontsHaveTheirSizeAndLoad) {
    const auto data = korlan_test::build_data_folder();
    for (const char* name : {"MORVETA.FON", "MORVEKI.FON"}) {
        // Must stop the test here, since file_size throws for a missing file.
        ASSERT_TRUE(std::filesystem::exists(data / name)) << name;
        EXPECT_EQ(std::filesystem::file_size(data / name), GlyphFont::kFileBytes) << name;
    }
    testing_support::TempFolder folder;
    ::setenv("KORLAN_DOS_DIR", data.c_str(), 1);
    ::setenv("KORLAN_HOME", data.c_str(), 1);
    reset_screen_size();
    GlyphFonts fonts{};
    std::int16_t status = load_glyph_fonts(fonts) ? 95 : 0;
    EXPECT_EQ(status, 95);
    // The text font fits the bar's rows; the cell font its 8 x 8 cells.
    for (int g = 1; g <= GlyphFont::kGlyphs; ++g) {
        EXPECT_LE(10 * fonts.text.glyph[g][2] + fonts.text.glyph[g][3], 14);
        EXPECT_EQ(10 * fonts.cell.glyph[g][2] + fonts.cell.glyph[g][3], 8);
        EXPECT_EQ(10 * fonts.cell.glyph[g][0] + fonts.cell.glyph[g][1], 8);
    }
    ::setenv("KORLAN_DOS_DIR", (folder.path() / "none").c_str(), 1);
    ::setenv("KORLAN_HOME", (folder.path() / "none").c_str(), 1);
    // The fonts still hold the earlier load, so the result must come from this attempt, with
    // neither folder existing.
    status = load_glyph_fonts(fonts) ? 95 : 0;
    EXPECT_EQ(status, 0);
}

namespace {

// Glyph g of an 8 x 8 font as 64 pixels, row by row.
std::array<bool, 64> cell_pixels(const GlyphFont& font, int g) {
    std::array<bool, 64> pixels{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // For x 5, y 2 this is byte 4 + 8 + 2 = 14, and the odd x takes its low half. It holds
            // only for glyphs 8 pixels wide, with 4 bytes a row.
            const std::uint8_t byte = font.glyph[g][static_cast<std::size_t>(4 + 4 * y + x / 2)];
            pixels[static_cast<std::size_t>(8 * y + x)] = (x % 2 == 0 ? byte >> 4 : byte & 0x0F) != 0;
        }
    return pixels;
}

}  // namespace

// Read-outs are digits in 8 x 8 cells: every digit and capital must be told
// from every other at a glance, and neighbours in a text must not touch.
TEST(DataFiles, InstalledCellFontKeepsDigitsAndCapitalsApart) {
    const auto data = korlan_test::build_data_folder();
    ::setenv("KORLAN_DOS_DIR", data.c_str(), 1);
    ::setenv("KORLAN_HOME", data.c_str(), 1);
    reset_screen_size();
    GlyphFonts fonts{};
    const std::int16_t status = load_glyph_fonts(fonts) ? 95 : 0;
    ASSERT_EQ(status, 95);

    const std::string_view shown = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-+=";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto a = cell_pixels(fonts.cell, shown[i] - 32);
        // Starting after i takes each pair once and keeps a glyph from being compared with itself,
        // which would give 0.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const auto b = cell_pixels(fonts.cell, shown[j] - 32);
            int differing = 0;
            for (std::size_t p = 0; p < a.size(); ++p) differing += a[p] != b[p];
            EXPECT_GE(differing, 3) << shown[i] << " and " << shown[j];
        }
    }
    for (int g = 1; g <= GlyphFont::kGlyphs; ++g) {
        const auto pixels = cell_pixels(fonts.cell, g);
        int lit = 0;
        for (int y = 0; y < 8; ++y) {
            // Cells follow each other every 8 pixels, so an empty last column guarantees a gap.
            EXPECT_FALSE(pixels[static_cast<std::size_t>(8 * y + 7)]) << "glyph " << char(32 + g) << " touches its neighbour";
            for (int x = 0; x < 8; ++x) lit += pixels[static_cast<std::size_t>(8 * y + x)];
        }
        EXPECT_GT(lit, 0) << "glyph " << char(32 + g) << " is empty";
        // 32 is half of the cell's 64 pixels.
        EXPECT_LE(lit, 32) << "glyph " << char(32 + g) << " is a blot";
    }
}
