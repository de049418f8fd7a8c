/*
 * Draws on the shared screen, saves it with write_snapshot and reads the PNG back, comparing its
 * colour indexes with the framebuffer and its palette with the current palette entries. Further
 * tests make the write fail and give the reader files that are no PNG. Screen and palette are
 * global state, so the fixture sets the video mode before each test and gives it a folder of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/screen.hpp"
#include "platform/session.hpp"
#include "platform/tests/png_reader.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("snapshot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, such as the folder that blocks a
        // write in one of the tests.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        set_video_mode();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

void draw_every_colour() {
    for (int colour = 0; colour < kColourCount; ++colour) {
        set_colour(colour);
        // Sixteen bars of 40 pixels fill the 640 columns exactly; colour 15 covers 600 to 639. The
        // diagonal and the single corner pixel drawn afterwards break the symmetry, so swapped
        // rows or neighbouring pixels would be noticed.
        rectangle(Fill::solid, colour * 40, 0, colour * 40 + 39, 479);
    }
    set_colour(13);
    line(0, 0, 639, 479);
    set_colour(2);
    set_pixel(639, 0);
}

// Palette levels run from 0 to 63 and are scaled to 0 to 255 with the fraction dropped: 42 gives
// 170, 21 gives 85. A failed ASSERT leaves only this helper, and the calling test goes on.
void expect_palette_as_it_stands(const png_test::IndexedImage& image) {
    ASSERT_EQ(image.palette.size(), static_cast<std::size_t>(kColourCount));
    for (int i = 0; i < kColourCount; ++i) {
        const PaletteEntry entry = palette_entry(i);
        EXPECT_EQ(image.palette[i][0], entry.red * 255 / 63) << i;
        EXPECT_EQ(image.palette[i][1], entry.green * 255 / 63) << i;
        EXPECT_EQ(image.palette[i][2], entry.blue * 255 / 63) << i;
    }
}

TEST_F(SnapshotTest, RoundTripKeepsEveryIndexAndThePalette) {
    draw_every_colour();
    ASSERT_TRUE(write_snapshot(path("screen.png")));
    const auto image = png_test::read_indexed_png(path("screen.png"));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, kScreenWidth);
    EXPECT_EQ(image.height, kScreenHeight);
    EXPECT_EQ(image.bit_depth, 4);
    const auto pixels = framebuffer();
    // std::equal takes its length from the framebuffer alone, so the sizes must match first.
    ASSERT_EQ(image.indexes.size(), pixels.size());
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), image.indexes.begin()));
    expect_palette_as_it_stands(image);
    EXPECT_EQ(image.palette[15], (std::array<std::uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(image.palette[6], (std::array<std::uint8_t, 3>{170, 85, 0}));
}

TEST_F(SnapshotTest, PaletteChangeRecoloursWithoutTouchingIndexes) {
    draw_every_colour();
    ASSERT_TRUE(write_snapshot(path("before.png")));
    // 0x30 is 48, and 48 * 255 / 63 = 194 after rounding down, the value expected below.
    set_palette_entry(12, {0x30, 0, 0});
    set_palette_entry(5, {10, 20, 30});
    ASSERT_TRUE(write_snapshot(path("after.png")));
    const auto before = png_test::read_indexed_png(path("before.png"));
    const auto after = png_test::read_indexed_png(path("after.png"));
    ASSERT_TRUE(before.ok && after.ok);
    EXPECT_EQ(before.indexes, after.indexes);
    expect_palette_as_it_stands(after);
    EXPECT_EQ(after.palette[12], (std::array<std::uint8_t, 3>{194, 0, 0}));
    EXPECT_NE(before.palette[12], after.palette[12]);
    EXPECT_EQ(before.palette[11], after.palette[11]);
}

TEST_F(SnapshotTest, FailedWriteKeepsTheFileAlreadyThere) {
    {
        std::ofstream old(path("kept.png"), std::ios::binary);
        old << "old contents";
    }
    // A folder under the temporary name stops the write before the real file is replaced, so the
    // old contents must survive.
    fs::create_directory(path("kept.png.tmp"));  // the partial file cannot be made
    EXPECT_FALSE(write_snapshot(path("kept.png")));
    std::ifstream old(path("kept.png"), std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(old), {}};
    EXPECT_EQ(contents, "old contents");
    EXPECT_FALSE(write_snapshot(path("no_such_folder/screen.png")));
}

TEST_F(SnapshotTest, ReaderRefusesWhatIsNoIndexedPng) {
    {
        std::ofstream junk(path("junk.png"), std::ios::binary);
        junk << "not a png at all";
    }
    // Junk and a missing file both come back as ok == false, which is what the other tests rely on
    // when they assert ok.
    EXPECT_FALSE(png_test::read_indexed_png(path("junk.png")).ok);
    EXPECT_FALSE(png_test::read_indexed_png(path("missing.png")).ok);
}

}  // namespace
}  // namespace platform
