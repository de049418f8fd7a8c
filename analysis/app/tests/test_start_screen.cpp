/*
 * Checks the emblem, the opening rectangles and the start screen by drawing into the platform's
 * frame buffer and reading back status values and single pixels. The emblem tests feed it files
 * built byte by byte, and the start screen tests load the glyph fonts from the build's data folder
 * first. Environment variables, screen size, clock and frame buffer are shared by the whole
 * process, so each test sets those it depends on, and calls set_video_mode before drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/app/program.hpp"
#include "analysis/app/start_screen.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/data_files.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"
#include "korlan_runner.hpp"
#include "platform/clock.hpp"
#include "platform/screen.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace app;
using namespace files;

namespace {

// Builds one picture: a 16-bit count, low byte first, then the image bytes actually supplied. The
// two arguments are separate so that a count can disagree with its data: record(100, 10) announces
// 100 bytes and holds 10, and record(-2, 0) is just FE FF.
std::string record(int count, std::size_t bytes_present) {
    std::string r;
    r += static_cast<char>(count & 0xFF);
    r += static_cast<char>((count >> 8) & 0xFF);
    std::string image(bytes_present, '\x11');
    // The explicit length 4 keeps the zero bytes; without it the string would end after the first
    // 02.
    if (bytes_present >= 4) image.replace(0, 4, std::string("\x02\x00\x02\x00", 4));
    return r + image;
}

// Overwrites both variables and never restores them, so the setting lasts into later tests. A path
// that does not exist leaves the fixed folders without an emblem.
void use_data_folder(const std::filesystem::path& folder) {
    ::setenv("KORLAN_DOS_DIR", folder.c_str(), 1);
    ::setenv("KORLAN_HOME", folder.c_str(), 1);
}

}  // namespace

TEST(StartEmblem, MalformedFilesAreRefusedLikeAMissingOne) {
    // The accepted file gives 6, the count of a single picture and not the sum 18.
    const struct {
        std::string name, contents;
        int status;
    } cases[] = {
        {"three small pictures", record(6, 6) + record(6, 6) + record(6, 6), 6},
        {"count above the buffer", record(6145, 6145) + record(6, 6) + record(6, 6), 0},
        {"negative count", record(-2, 0) + record(6, 6) + record(6, 6), 0},
        {"file ends inside a picture", record(6, 6) + record(6, 6) + record(100, 10), 0},
        {"file ends before the third count", record(6, 6) + record(6, 6), 0},
        {"empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        use_data_folder(folder.path() / "none");
        folder.write("PELNA.BNF", c.contents);
        platform::set_video_mode();
        // Starting from -5, a value no case expects, shows that the refusal really writes 0.
        std::int16_t status = -5;
        show_start_emblem(status);
        EXPECT_EQ(status, c.status);
    }
}

TEST(StartEmblem, MissingFileLeavesTheScreenUntouched) {
    testing_support::TempFolder folder;
    use_data_folder(folder.path() / "none");
    platform::set_video_mode();
    std::int16_t status = -5;
    show_start_emblem(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(platform::get_pixel(245, 165), 0);
}

TEST(StartEmblem, FixedFoldersComeBeforeTheCurrentOne) {
    testing_support::TempFolder folder;
    // An empty file gives status 0, so a positive status below can only come from the data
    // folder's copy.
    folder.write("PELNA.BNF", "");  // would be refused
    use_data_folder(korlan_test::build_data_folder());
    platform::set_video_mode();
    std::int16_t status = 0;
    show_start_emblem(status);
    EXPECT_GT(status, 0);
    EXPECT_LE(status, static_cast<int>(kEmblemBufferBytes));
}

TEST(StartScreen, ShortFormIsTheMenuBarAlone) {
    testing_support::TempFolder folder;
    use_data_folder(korlan_test::build_data_folder());
    reset_screen_size();
    const auto records = std::make_unique<Records>();
    const std::int16_t status = load_glyph_fonts(records->fonts) ? 95 : 0;
    ASSERT_EQ(status, 95);
    platform::set_video_mode();
    draw_start_screen(*records, 1);
    EXPECT_EQ(platform::get_pixel(60, 20), 7);
    for (int y = 47; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(platform::get_pixel(x, y), 0) << x << ", " << y;
}

namespace {

// What the screen shows during each wait of the opening effect: the colour of
// the outermost rectangle on the centre row and its left edge.
std::vector<std::pair<int, int>> seen_rectangles;

// Runs as the clock's idle hook. Scanning the left half of row 240 from the edge inwards, it stops
// at the first lit pixel, so inner rectangles are ignored. Repeated waits on an unchanged picture
// add one entry, and a black row adds none.
void note_rectangle_on_screen() {
    for (int x = 0; x < 320; ++x) {
        const int colour = platform::get_pixel(x, 240);
        if (colour == 0) continue;
        if (seen_rectangles.empty() || seen_rectangles.back() != std::pair(x, colour)) seen_rectangles.emplace_back(x, colour);
        return;
    }
}

}  // namespace

TEST(SplashRectangles, ColoursRunFromOneSkippingSevenAndEight) {
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    screen_size = {640, 480};
    platform::set_video_mode();
    seen_rectangles.clear();
    platform::set_clock_idle_hook(&note_rectangle_on_screen);
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    play_splash_rectangles(x1, y1, x2, y2);
    // Cleared before the assertions, since a failing ASSERT leaves the test at once and the hook
    // would stay set for later tests.
    platform::set_clock_idle_hook(nullptr);

    const std::vector<int> colours = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15,
                                      1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 1, 2};
    // 28 rectangles and the square make 29 entries; a wait seen after the final redraw in colour 1
    // would add another.
    ASSERT_EQ(seen_rectangles.size(), 1 + colours.size());
    EXPECT_EQ(seen_rectangles[0], std::pair(319, 15));  // the 3 x 3 square first
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Half the height grows by 8 a step and the half width follows at 640:480. For i = 1, h is
        // 9 and the left edge 320 - 12 = 308; for i = 27, h is 217 and the edge 320 - 289 = 31.
        const int h = 1 + 8 * static_cast<int>(i);
        EXPECT_EQ(seen_rectangles[i + 1], std::pair(320 - 640 * h / 480, colours[i])) << "rectangle " << i + 1;
    }
    EXPECT_EQ(platform::get_pixel(31, 240), 1);  // and the last one redrawn in colour 1
}

TEST(StartScreen, AHandedOverSpectrumGetsTheShortForm) {
    testing_support::TempFolder folder;
    use_data_folder(korlan_test::build_data_folder());
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given);
        reset_screen_size();
        screen_size = {640, 480};
        const auto records = std::make_unique<Records>();
        const std::int16_t status = load_glyph_fonts(records->fonts) ? 95 : 0;
        ASSERT_EQ(status, 95);
        platform::set_video_mode();
        platform::set_colour(1);
        // Stands in for the rectangle the opening effect leaves behind, with the same corners and
        // colour; show_start_screen is given these corners to erase it.
        platform::rectangle(platform::Fill::outline, 31, 23, 609, 457);
        records->loop.spectrum_given = given;

        show_start_screen(*records, {31, 23, 609, 457});

        EXPECT_EQ(platform::get_pixel(60, 20), 7);   // the menu bar, in both forms
        EXPECT_EQ(platform::get_pixel(31, 420), 0);  // the last rectangle erased
        EXPECT_EQ(platform::get_pixel(609, 100), 0);
        // Counting lit pixels in a box tests whether the text is there without fixing the shape of
        // its letters.
        int title = 0, notice = 0;
        for (int y = 110; y <= 141; ++y)
            for (int x = 82; x <= 560; ++x) title += platform::get_pixel(x, y) == 9;
        for (int y = 352; y <= 365; ++y)
            for (int x = 343; x <= 582; ++x) notice += platform::get_pixel(x, y) == 15;
        EXPECT_EQ(title > 1000, !given);
        EXPECT_EQ(notice > 100, !given);
        EXPECT_EQ(platform::get_pixel(435, 352) == 15, !given);  // the circle of the notice
    }
}

TEST(SplashRectangles, LastRectangleStaysInColourOne) {
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    platform::set_video_mode();
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    play_splash_rectangles(x1, y1, x2, y2);
    // These corners lie 289 and 217 pixels either side of the centre (320, 240).
    EXPECT_EQ(x1, 31);
    EXPECT_EQ(y1, 23);
    EXPECT_EQ(x2, 609);
    EXPECT_EQ(y2, 457);
    EXPECT_EQ(platform::get_pixel(31, 240), 1);
    EXPECT_EQ(platform::get_pixel(320, 457), 1);
    EXPECT_EQ(platform::get_pixel(319, 239), 0);  // the others were erased
}
