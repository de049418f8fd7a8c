/*
 * Checks the PostScript page writer in two ways: byte for byte against fixed text, and by
 * rendering the file with Ghostscript and probing pixels. A page copy is begun, given records or
 * texts, then finished or abandoned; writes without an open file, a full disk and a missing folder
 * are tried too. The closing tests cover numbered output names and need only a scratch folder,
 * while the rendering tests need the `gs` program.
 */
#include "analysis/files/postscript_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/postscript_names.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace files;

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so an open file in page_ cannot carry over to the
// next.
class PostScriptFile : public testing::Test {
protected:
    void SetUp() override { reset_screen_size(); }
    PageCopy page_;
    const ScreenLayout layout_{16, 19, 27, 611};
};

// The process id keeps simultaneous runs apart, and the folder is emptied before use. The caller
// removes it at the end; a test stopped by a failed ASSERT leaves its files behind.
fs::path fresh_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() /
                            ("korlan_ps_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Binary mode keeps the CR LF pairs and the 0x04 byte as written, which the exact comparisons
// depend on.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The prolog ends inside the open procedure /pict, so the records that follow become its body.
// Only the trailer closes and runs it, and neither part is a complete program alone.
const std::string kProlog =
    "%% Postscript Output, korlan spectrum plot.\r\n"
    "/mt {moveto} def\r\n"
    "/lt {lineto} def\r\n"
    "/ms {moveto (.) show} def\r\n"
    "/F11 {findfont 11 scalefont setfont} def\r\n"
    "/F12 {findfont 12 scalefont setfont} def\r\n"
    "/F14 {findfont 14 scalefont setfont} def\r\n"
    "/F16 {findfont 16 scalefont setfont} def\r\n"
    "\r\n"
    "save\r\n"
    "20 dict begin\r\n"
    "\r\n"
    "/pict {\r\n"
    "1 setlinewidth\r\n";

// Closes pict and runs it once, moved 40 points to the right.
const std::string kPortraitTrailer =
    "\r\n } def\r\n  40 0 translate\r\n  pict\r\n\r\nshowpage\r\n%%Trailer:\r\n\x04\r\n";
// PostScript applies the last transform to a point first: scale, rotate, translate. The line's
// middle (460, 580) becomes (575, 725), then (-725, 575), then (245, 645), the point probed below.
const std::string kLandscapeTrailer =
    "\r\n } def\r\n  970 70 translate\r\n  90 rotate\r\n  1.25 1.25 scale\r\n  pict\r\n\r\n"
    "showpage\r\n%%Trailer:\r\n\x04\r\n";

TEST_F(PostScriptFile, PrologTextAndTrailerByteForByteInBothOrientations) {
    const fs::path folder = fresh_folder("golden");
    for (const bool landscape : {false, true}) {
        const fs::path path = folder / (landscape ? "LAND.P01" : "PORT.P01");
        ASSERT_TRUE(begin_postscript_file(page_, path, landscape));
        write_postscript_record(page_, "  440  580 mt  480  580 lt");
        write_postscript_record(page_, " stroke");
        // The given y of 600 is written as 590, ten points lower, and n = 8 drops the blanks that
        // pad the name.
        write_postscript_text(page_, layout_, "CO60.DAT    ", 8, 300, 600, 111);
        ASSERT_TRUE(finish_postscript_file(page_));
        EXPECT_FALSE(postscript_file_open(page_));
        const std::string expected = kProlog +
                                     "  440  580 mt  480  580 lt\r\n stroke\r\n"
                                     "/Helvetica F11\r\n  300  590 mt (CO60.DAT) show\r\n" +
                                     (landscape ? kLandscapeTrailer : kPortraitTrailer);
        EXPECT_EQ(read_all(path), expected);

        const postscript_render::Result rendered = postscript_render::render(path);
        ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
        EXPECT_EQ(rendered.log.find("Error"), std::string::npos) << rendered.log;
        if (!landscape) {
            // Portrait: the body is moved 40 points to the right.
            EXPECT_TRUE(rendered.page.inked_at_point(500, 580));
            // x 465 lies within the untranslated line, 440 to 480, but outside the moved one, 480
            // to 520, so ink here would mean that the translation was lost.
            EXPECT_FALSE(rendered.page.inked_near_point(465, 580, 3));
            EXPECT_TRUE(rendered.page.inked_near_point(345, 593, 6));  // the name label
        } else {
            // Landscape: (x, y) goes to (970 - 1.25 y, 70 + 1.25 x).
            EXPECT_TRUE(rendered.page.inked_near_point(970 - 725, 70 + 575, 1));
        }
    }
    fs::remove_all(folder);
}

// Pins the expected text itself, so changing the comment's length in both the writer and kProlog
// still fails.
TEST_F(PostScriptFile, PrologCommentHasItsFixedLength) { EXPECT_EQ(kProlog.find("\r\n"), 43u); }

TEST_F(PostScriptFile, TextItems) {
    // n is the width asked for, size the font code passed in, and size_after what the caller's
    // variable must hold afterwards.
    struct Case {
        const char* text;
        int n, size;
        const char* expected;
        int size_after;
    };
    // Codes 111 and 114 select Helvetica and come back as 11 and 14; plain sizes select Courier
    // and stay. After a Greek letter the rest is set in Courier even when the label began in
    // Helvetica. The literal "\x9a" "1" is split because a hex escape would otherwise swallow the
    // 1.
    const Case cases[] = {
        {"CO60.DAT", 8, 111, "/Helvetica F11\r\n  100   90 mt (CO60.DAT) show\r\n", 11},
        {"  500.", 6, 16, "/Courier F16\r\n  100   90 mt (  500.) show\r\n", 16},
        // Shorter text than n: blank-padded to n.
        {"AB", 4, 16, "/Courier F16\r\n  100   90 mt (AB  ) show\r\n", 16},
        {"ABC", 0, 16, "/Courier F16\r\n  100   90 mt () show\r\n", 16},
        // A typed text cannot close the string or run operators.
        {"a(b)\\c", 6, 12, "/Courier F12\r\n  100   90 mt (a\\(b\\)\\\\c) show\r\n", 12},
        {"x\ny\x1b", 4, 12, "/Courier F12\r\n  100   90 mt (x\\012y\\033) show\r\n", 12},
        // Gamma in fifth place of a six-character label: three fonts.
        {"1.2 \x9a" "1", 6, 16,
         "/Courier F16\r\n  100   90 mt (1.2 ) show\r\n/Symbol F16\r\n(g) show\r\n"
         "/Courier F16\r\n(1) show\r\n",
         16},
        {"abcd\x98)", 6, 114,
         "/Helvetica F14\r\n  100   90 mt (abcd) show\r\n/Symbol F14\r\n(a) show\r\n"
         "/Courier F14\r\n(\\)) show\r\n",
         14},
    };
    const fs::path folder = fresh_folder("text");
    for (const Case& c : cases) {
        const fs::path path = folder / "T.P01";
        ASSERT_TRUE(begin_postscript_file(page_, path, false));
        // A copy, because the writer changes the size it is given and the cases are const.
        int size = c.size;
        write_postscript_text(page_, layout_, c.text, c.n, 100, 100, size);
        // Abandoning writes no trailer, so the file holds just the prolog and this item. The next
        // case opens the same path, which must replace these contents.
        abandon_postscript_file(page_);
        EXPECT_EQ(read_all(path), kProlog + c.expected) << c.text;
        EXPECT_EQ(size, c.size_after) << c.text;
    }
    fs::remove_all(folder);
}

// Unescaped, this text would close its string, eject the page and quit the interpreter. The label
// starts at x = 100 + 40 on baseline 390, so the probe around (150, 395) falls on its first
// characters.
TEST_F(PostScriptFile, EscapedTextRendersAsText) {
    const fs::path folder = fresh_folder("escape");
    const fs::path path = folder / "ESC.P01";
    ASSERT_TRUE(begin_postscript_file(page_, path, false));
    write_postscript_text(page_, layout_, ") showpage quit (\\", 18, 100, 400, 16);
    ASSERT_TRUE(finish_postscript_file(page_));
    const postscript_render::Result rendered = postscript_render::render(path);
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    EXPECT_TRUE(rendered.page.inked_near_point(150, 395, 8));
    fs::remove_all(folder);
}

// The writes are dropped, yet the font code 111 is still turned into 11, so a caller relying on
// the size sees the same value with or without a file.
TEST_F(PostScriptFile, WritesWithoutAnOpenFileGoNowhere) {
    abandon_postscript_file(page_);
    write_postscript_record(page_, "  100  100 mt");
    int size = 111;
    write_postscript_text(page_, layout_, "X", 1, 0, 0, size);
    EXPECT_EQ(size, 11);
    EXPECT_FALSE(finish_postscript_file(page_));
}

// On Linux, opening /dev/full succeeds and writing to it fails for lack of space. 2000 records of
// 28 bytes make 56000, so an error met midway must still be known at the finish.
TEST_F(PostScriptFile, FullDiskIsReportedAtClose) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(begin_postscript_file(page_, "/dev/full", false));
    for (int i = 0; i < 2000; ++i) write_postscript_record(page_, "  100  100 mt  200  200 lt");
    EXPECT_FALSE(finish_postscript_file(page_));
}

TEST_F(PostScriptFile, UnwritableFolderFailsToOpen) {
    EXPECT_FALSE(begin_postscript_file(page_, "/nonexistent-folder/X.P01", false));
    EXPECT_FALSE(postscript_file_open(page_));
}

TEST(NumberedFileName, CountsUpToTheFirstFreeName) {
    const fs::path folder = fresh_folder("names");
    struct Case {
        const char* spectrum;
        const char* kind;
        // Entries not filled in are null, and the loop below skips them.
        const char* existing[3];
        const char* expected;
    };
    // A result is a base of at most eight characters, a dot, the kind's letter and two digits, 12
    // in all. With E01 and E03 taken the answer is E02: the lowest gap, not one past the highest.
    const Case cases[] = {
        {"EU152.DAT", "P01", {}, "EU152.P01"},
        {"EU152.DAT", "P01", {"EU152.P01"}, "EU152.P02"},
        {"CO60.DAT", "E01", {"CO60.E01", "CO60.E03"}, "CO60.E02"},
        {"co60.dat", "P01", {"CO60.P01"}, "co60.P02"},  // the folder is searched without case
        {"BKG", "H01", {}, "BKG.H01"},
        {"AB CD.DAT", "P01", {}, "AB.P01"},
        {"LONGNAME9", "P01", {}, "LONGNAME.P01"},  // fits 12 characters
        {"../../ETC/X.DAT", "P01", {}, "X.P01"},   // stays in the folder
        {"", "P01", {}, ".P01"},
    };
    for (const Case& c : cases) {
        // Files of the case before would otherwise shift the number found.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* existing : c.existing) {
            // The temporary stream closes at the end of the statement, so the file exists before
            // the search.
            if (existing) std::ofstream(folder / existing) << "x";
        }
        rec::FixedText<12> name(c.spectrum);
        make_numbered_file_name(name, c.kind, folder);
        EXPECT_EQ(name.trimmed(), c.expected) << c.spectrum;
    }
    fs::remove_all(folder);
}

TEST(NumberedFileName, ReusesNinetyNineWhenAllAreTaken) {
    const fs::path folder = fresh_folder("full");
    // All 99 must exist, since any gap would be returned instead.
    for (int n = 1; n <= 99; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "S.P%02d", n);
        std::ofstream(folder / name) << "x";
    }
    rec::FixedText<12> name("S.DAT");
    make_numbered_file_name(name, "P01", folder);
    EXPECT_EQ(name.trimmed(), "S.P99");
    fs::remove_all(folder);
}

}  // namespace
