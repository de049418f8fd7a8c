// The four printer dumps: file sizes, single pixels, the end-of-file mark,
// the colours that print nothing, and every dump read back against its screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "analysis/output/core/screen_dumps.hpp"
#include "analysis/output/core/tests/dump_decoders.hpp"

namespace {

using Screen = std::vector<std::uint8_t>;
using Dump = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t>, const output::DumpProgress&);

Screen black_screen() { return Screen(640 * 480, 0); }
void put(Screen& screen, int x, int y, int colour) { screen[static_cast<std::size_t>(y) * 640 + x] = static_cast<std::uint8_t>(colour); }

// File offsets of image bytes (1-based places as the formats count them).
std::size_t epson_byte(int strip, int place) { return 6 + strip * 520 + 6 + (place - 1); }
std::size_t laser_byte(int x, int place) { return 33 + (x - 1) * 81 + 6 + (place - 1); }
// Plane p (0-based) of raster row r of column x in a dump of `planes` planes.
std::size_t inkjet_byte(int x, int raster, int plane, int place, int planes) {
    const std::size_t raster_bytes = static_cast<std::size_t>(planes) * 136 + 2 + 7;
    return 36 + (x - 1) * 2 * raster_bytes + raster * raster_bytes + plane * 136 + 8 + (place - 1);
}

TEST(ScreenDumps, AllBlackScreenGivesTheFileSizesOfTheFormats) {
    const Screen screen = black_screen();
    EXPECT_EQ(output::dump_screen_epson(screen).size(), 41115u);
    EXPECT_EQ(output::dump_screen_laser(screen).size(), 51804u);
    EXPECT_EQ(output::dump_screen_inkjet_cmy(screen).size(), 532974u);
    EXPECT_EQ(output::dump_screen_inkjet_kcmy(screen).size(), 706782u);
    const auto epson = output::dump_screen_epson(screen);
    ASSERT_EQ(epson[0], 0x20);
    EXPECT_EQ(epson[1], 0x1B);
}

TEST(ScreenDumps, AnImageOfAnotherSizeGivesNoFile) {
    const Screen small(100, 0);
    EXPECT_TRUE(output::dump_screen_epson(small).empty());
    EXPECT_TRUE(output::dump_screen_inkjet_kcmy(small).empty());
}

TEST(ScreenDumps, SinglePixelsLandInTheirBytes) {
    {   // Epson: white at (1, 444) is bit 7 of byte 73 of strip 0; (10, 40) bit 6 of byte 477 of strip 1.
        Screen screen = black_screen();
        put(screen, 1, 444, 15);
        put(screen, 10, 40, 15);
        const auto file = output::dump_screen_epson(screen);
        EXPECT_EQ(file[epson_byte(0, 73)], 0x80);
        EXPECT_EQ(file[epson_byte(1, 477)], 0x40);
    }
    {   // Laser: (3, 440) is bit 0 of byte 11 of row 3; (639, 40) bit 0 of byte 61; 445 and 39 do not print.
        Screen screen = black_screen();
        put(screen, 3, 440, 14);
        put(screen, 639, 40, 1);
        put(screen, 5, 445, 15);
        put(screen, 5, 39, 15);
        const auto file = output::dump_screen_laser(screen);
        EXPECT_EQ(file[laser_byte(3, 11)], 0x01);
        EXPECT_EQ(file[laser_byte(639, 61)], 0x01);
        for (int place = 1; place <= 64; ++place) EXPECT_EQ(file[laser_byte(5, place)], 0) << place;
    }
    {   // CMY, blue (27 = cyan and magenta, both dots, both rows) at (2, 447): bits 7 and 6 of byte 11.
        Screen screen = black_screen();
        put(screen, 2, 447, 1);
        const auto file = output::dump_screen_inkjet_cmy(screen);
        for (int raster = 0; raster < 2; ++raster) {
            EXPECT_EQ(file[inkjet_byte(2, raster, 0, 11, 3)], 0xC0);
            EXPECT_EQ(file[inkjet_byte(2, raster, 1, 11, 3)], 0xC0);
            EXPECT_EQ(file[inkjet_byte(2, raster, 2, 11, 3)], 0x00);
        }
    }
    {   // KCMY, light grey (1 then 0: the right black dot of the first row) at (7, 44): bit 0 of byte 111.
        Screen screen = black_screen();
        put(screen, 7, 44, 7);
        const auto file = output::dump_screen_inkjet_kcmy(screen);
        EXPECT_EQ(file[inkjet_byte(7, 0, 0, 111, 4)], 0x01);
        EXPECT_EQ(file[inkjet_byte(7, 1, 0, 111, 4)], 0x00);
        // Row 40 is not printed by the colour dumps.
        Screen top = black_screen();
        put(top, 7, 40, 15);
        EXPECT_EQ(output::dump_screen_inkjet_kcmy(top), output::dump_screen_inkjet_kcmy(black_screen()));
    }
}

TEST(ScreenDumps, TheEndOfFileMarkIsReplacedInTheBlackAndWhiteDumpsOnly) {
    // 0x1A = 0001 1010: Epson columns x0 + 3, x0 + 4, x0 + 6 of one row.
    Screen epson_screen = black_screen();
    for (int x : {4, 5, 7}) put(epson_screen, x, 300, 15);
    EXPECT_EQ(output::dump_screen_epson(epson_screen)[epson_byte(0, 73 + 444 - 300)], 0x19);
    // Laser: rows 433, 435, 436 are bits 1, 3, 4 of the byte for rows 432-439.
    Screen laser_screen = black_screen();
    for (int y : {433, 435, 436}) put(laser_screen, 9, y, 15);
    EXPECT_EQ(output::dump_screen_laser(laser_screen)[laser_byte(9, 12)], 0x19);
    // CMY yellow plane, second row: colour 8 (56, left dot) twice, then 3 (12, right dot):
    // pairs 10 10 01 00 from the lowest bits up make 0x1A, written as it is.
    Screen colour_screen = black_screen();
    put(colour_screen, 20, 444, 8);
    put(colour_screen, 20, 445, 8);
    put(colour_screen, 20, 446, 3);
    EXPECT_EQ(output::dump_screen_inkjet_cmy(colour_screen)[inkjet_byte(20, 1, 2, 11, 3)], 0x1A);
}

TEST(ScreenDumps, ColoursFiveAndTwelvePrintOnlyInColour) {
    Screen screen = black_screen();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) put(screen, x, y, x < 320 ? 5 : 12);
    EXPECT_EQ(output::dump_screen_epson(screen), output::dump_screen_epson(black_screen()));
    EXPECT_EQ(output::dump_screen_laser(screen), output::dump_screen_laser(black_screen()));
    EXPECT_NE(output::dump_screen_inkjet_cmy(screen), output::dump_screen_inkjet_cmy(black_screen()));
    EXPECT_NE(output::dump_screen_inkjet_kcmy(screen), output::dump_screen_inkjet_kcmy(black_screen()));
}

TEST(ScreenDumps, ProgressIsReportedRisingBelowOneHundred) {
    for (Dump dump : {Dump{output::dump_screen_epson}, Dump{output::dump_screen_laser},
                      Dump{output::dump_screen_inkjet_cmy}}) {
        std::vector<int> seen;
        dump(black_screen(), [&seen](int percent) { seen.push_back(percent); });
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), dump == Dump{output::dump_screen_epson} ? 0 : 2);
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
        EXPECT_LT(seen.back(), 100);
    }
}

Screen random_screen(unsigned seed) {
    std::mt19937 random(seed);
    Screen screen = black_screen();
    for (auto& pixel : screen) pixel = static_cast<std::uint8_t>(random() % 16);
    return screen;
}

TEST(ScreenDumps, EveryDumpReadsBackAsItsScreen) {
    const Screen screen = random_screen(7);
    const auto epson = dump_decode::read_epson(output::dump_screen_epson(screen));
    ASSERT_TRUE(epson.has_value());
    auto colour_at = [&screen](int x, int y) { return screen[static_cast<std::size_t>(y) * 640 + x]; };
    EXPECT_EQ(dump_decode::black_and_white_differences(colour_at, *epson, true), 0);
    const auto laser = dump_decode::read_laser(output::dump_screen_laser(screen));
    ASSERT_TRUE(laser.has_value());
    EXPECT_EQ(dump_decode::black_and_white_differences(colour_at, *laser, false), 0);
    for (int planes : {3, 4}) {
        const auto file = planes == 3 ? output::dump_screen_inkjet_cmy(screen) : output::dump_screen_inkjet_kcmy(screen);
        const auto colour = dump_decode::read_inkjet(file, planes);
        ASSERT_TRUE(colour.has_value()) << planes;
        int wrong = 0;
        for (int x = 1; x < 640; ++x)
            for (int y = 41; y <= 447; ++y)
                for (int plane = 0; plane < planes; ++plane)
                    for (int raster = 0; raster < 2; ++raster)
                        wrong += colour->at(x, y, plane, raster) !=
                                 dump_decode::expected_dots(screen[static_cast<std::size_t>(y) * 640 + x], plane, raster, planes);
        EXPECT_EQ(wrong, 0) << planes;
    }
}

}  // namespace
