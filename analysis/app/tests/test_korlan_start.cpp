// korlan run headless from start-up to its start screen and out again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analysis/display/tests/screen_text.hpp"
#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using korlan_test::RunOptions;
using korlan_test::RunResult;
using platform::png_test::IndexedImage;
namespace fs = std::filesystem;

// Compared with the whole output of the run, so the spaces and line ends count, and so would
// anything else printed beside it.
const std::string kFontsMessage =
    "  >>> SORRY, YOU NEED THE NECESSARY FONTS FOR YOUR\n"
    "         GRAPHICS TERMINAL.  PROGRAM TERMINATED\n";
const std::string kMouseMessage =
    "  >>> THIS PROGRAM REQUIRES A MOUSE\n"
    "          EXECUTION TERMINATED\n";

// Both corners are included, so equal x values examine a single column and equal y values a single
// row. Each comparison adds 0 or 1.
int count_colour(const IndexedImage& image, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += image.index_at(x, y) == colour;
    return n;
}

// The snapshot comes first in the script, so extra cannot change the picture; it only supplies
// input needed before the last Escape. A run that starts with the panel open needs one more Escape
// there, since the first only leads back to the menu.
RunResult run_to_start_screen(const testing_support::TempFolder& folder, const std::string& extra = "") {
    RunOptions options;
    options.script = "snapshot start.png\n" + extra + "key Esc\n";
    return korlan_test::run_korlan(folder.path(), options);
}

// A folder with only some of the installation's data files.
fs::path partial_data(const testing_support::TempFolder& folder, std::initializer_list<const char*> names) {
    // The folder is made inside the case's own temporary folder. copy_file throws if the source is
    // missing or the target exists, so this can be called once per temporary folder and a wrong
    // name fails the test at once.
    const fs::path data = folder.path() / "data";
    fs::create_directory(data);
    for (const char* name : names) fs::copy_file(korlan_test::build_data_folder() / name, data / name);
    return data;
}

}  // namespace

TEST(KorlanStart, StartScreenAndEscape) {
    testing_support::TempFolder folder;
    const RunResult run = run_to_start_screen(folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(folder.path() / "TEMPL"));
    const IndexedImage image = platform::png_test::read_indexed_png((folder.path() / "start.png").string());
    ASSERT_TRUE(image.ok);

    // Menu bar panel (27, 3)-(611, 46) in colour 7, lit from the upper left.
    EXPECT_EQ(image.index_at(60, 20), 7);
    EXPECT_EQ(image.index_at(300, 3), 15);
    EXPECT_EQ(image.index_at(300, 46), 0);
    EXPECT_EQ(image.index_at(611, 20), 0);
    // The four key boxes with their white keys, the label boxes with the labels
    // in colour 11 in the cell font (the last one 4 pixels further right).
    const struct {
        // The other positions are taken from this left edge of the key box. The label box starts
        // 35 pixels further left: for F1 that is 103 - 35 = 68.
        int x1;
        const char* key;
        int key_x;
        const char* label;
        int label_x;
    } boxes[] = {{103, "F1", 121, "ENTER FILENAME", 72},
                 {230, "F2", 248, "START ANALYSIS", 199},
                 {357, "F3", 375, "LIST DIRECTORY", 326},
                 {484, "ESC", 498, "RETURN TO DOS", 457}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.label);
        const int x1 = box.x1;
        EXPECT_EQ(image.index_at(x1 + 10, 7), 15);
        EXPECT_EQ(image.index_at(x1 + 10, 26), 0);
        EXPECT_EQ(image.index_at(x1 + 4, 16), 7);
        EXPECT_TRUE(screen_text::shows_text(image, box.key_x, 11, box.key));
        EXPECT_EQ(image.index_at(x1 - 35, 42), 15);
        EXPECT_TRUE(screen_text::shows_text(image, box.label_x, 33, box.label, 11, screen_text::Font::cell));
        // Row 41, just above the label box's lower edge, must be free of the label colour, so the
        // text may not reach down to the border.
        EXPECT_EQ(count_colour(image, 11, x1 - 34, 41, x1 + 84, 41), 0);
    }
    // The 3-D frame, the title in 15, 9 and 11, the emblem square and the notice's circle.
    EXPECT_GT(count_colour(image, 15, 300, 58, 300, 66), 0);
    EXPECT_GT(count_colour(image, 15, 82, 110, 560, 141), 500);
    EXPECT_GT(count_colour(image, 9, 82, 110, 560, 141), 1000);
    EXPECT_GT(count_colour(image, 11, 80, 110, 560, 141), 200);
    EXPECT_EQ(image.index_at(245, 165), 15);
    EXPECT_EQ(image.index_at(400, 320), 15);
    EXPECT_EQ(image.index_at(239, 200), 0);
    EXPECT_GT(count_colour(image, 4, 252, 160, 400, 320), 0);  // a picture was put
    EXPECT_EQ(image.index_at(435, 352), 15);
    EXPECT_EQ(image.index_at(442, 359), 15);
    // The notice, 30 characters whose 12th is the c inside the circle; read
    // clear of the circle (x 428 to 442).
    EXPECT_TRUE(screen_text::shows_text(image, 343, 352, "Linux port"));
    // At 8 pixels a character the 12th starts at 343 + 88 = 431, inside the circle. Skipping 13
    // characters starts the second part at 343 + 104 = 447, past the circle's right edge, and the
    // ten characters of the first part end before 423.
    EXPECT_TRUE(screen_text::shows_text(image, 343 + 8 * 13, 352, "2026 the authors."));
    // The opening effect's last rectangle (31, 23)-(609, 457) was erased.
    EXPECT_EQ(image.index_at(31, 420), 0);
    EXPECT_EQ(image.index_at(320, 457), 0);
    // Palette entry 5 remapped to 32, 16, 16.
    EXPECT_EQ(image.palette.at(5)[0], 32 * 255 / 63);
    EXPECT_EQ(image.palette.at(5)[1], 16 * 255 / 63);
}

TEST(KorlanStart, MenuKeysAndClicksThatLeaveOrStay) {
    // Status 0 means the menu was left by a choice; 3 means the script ran out with the program
    // still waiting. The cases that choose nothing therefore either end in 3 or need their own
    // Escape to reach 0.
    const struct {
        std::string name, script;
        int status;
    } cases[] = {
        {"Escape", "key Esc\n", 0},
        {"F4", "key F4\n", 0},
        {"click on RETURN TO DOS", "click 485 26\n", 0},
        {"F5 and clicks off the boxes change nothing", "key F5\nclick 150 10\nclick 613 20\nkey A\nkey Esc\n", 0},
        {"click beside the box, then the script ends", "click 534 20\n", 3},
        {"Ctrl+B is a click where the pointer stands", "move 490 10\nkey Ctrl+B\n", 0},
        {"Ctrl+B at the start position chooses nothing", "key Ctrl+B\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        RunOptions options;
        options.script = c.script;
        const RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, "");
    }
}

TEST(KorlanStart, FatalExitsWithTheirMessages) {
    struct Case {
        std::string name;
        // The list does not own its names. They live as long as the cases array, so a Case must be
        // used by reference while that array exists and not be copied out of it.
        std::initializer_list<const char*> data;
        bool no_mouse;
        std::string message;
        int status;
    };
    // Each of the first three cases leaves out exactly one of the three files. The last has them
    // all, so that only the missing mouse can end the run.
    const Case cases[] = {
        {"emblem missing", {"MORVETA.FON", "MORVEKI.FON"}, false, kFontsMessage, 4},
        {"text font missing", {"PELNA.BNF", "MORVEKI.FON"}, false, kFontsMessage, 4},
        {"cell font missing", {"PELNA.BNF", "MORVETA.FON"}, false, kFontsMessage, 4},
        {"no mouse", {"PELNA.BNF", "MORVETA.FON", "MORVEKI.FON"}, true, kMouseMessage, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        // A TEMPL left from before has to be gone even after a fatal exit, while the user's
        // spectrum beside it must keep its contents.
        folder.write("TEMPL", "left over");
        folder.write("SPEC1.DAT", "4\n0 1\n1 2 3 4\n");
        RunOptions options;
        options.data_folder = partial_data(folder, c.data);
        options.no_mouse = c.no_mouse;
        // If the start does not fail as expected, this Escape leaves the menu with status 0, and
        // the status check reports it.
        options.script = "key Esc\n";
        const RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.message);
        EXPECT_FALSE(fs::exists(folder.path() / "TEMPL"));
        EXPECT_EQ(folder.read("SPEC1.DAT"), "4\n0 1\n1 2 3 4\n");
    }
}

TEST(KorlanStart, HandOverTable) {
    const struct {
        std::string name;
        // Tells a missing file from an empty one, since params is an empty string in both cases.
        bool params_file;
        std::string params;
        bool params_kept;
        std::string output;
        // False where STOP ends the run before the first script line: no snapshot is written, so
        // the absence of start.png is the evidence that the screen was not reached.
        bool full_screen;
    } cases[] = {
        {"no file", false, "", false, "", true},
        {"empty file", true, "", false, "", true},
        {"STOP", true, "STOP\n", true, " EXECUTION TERMINATED\n", false},
        {"STOP with CR LF", true, "STOP\r\n1000\r\n", true, " EXECUTION TERMINATED\n", false},
        {"lower-case stop is a name", true, "stop\r\n", false, "", true},
        {"a missing name", true, "NOFILE.DAT\r\n", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        if (c.params_file) folder.write("params.dat", c.params);
        // Only a first line of exactly STOP in capitals, with LF or CR LF, ends the run here and
        // keeps the file. Any other content is taken as a name and the file is removed, even if no
        // such spectrum exists, and the start screen follows.
        const RunResult run = run_to_start_screen(folder);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(fs::exists(folder.path() / "params.dat"), c.params_kept);
        if (c.params_kept) {
            EXPECT_EQ(folder.read("params.dat"), c.params);
        }
        const fs::path start = folder.path() / "start.png";
        EXPECT_EQ(fs::exists(start), c.full_screen);
        if (c.full_screen) {
            const IndexedImage image = platform::png_test::read_indexed_png(start.string());
            ASSERT_TRUE(image.ok);
            EXPECT_EQ(image.index_at(245, 165), 15);  // the emblem square: the full form
        }
    }
}

TEST(KorlanStart, HandOverOfAnExistingNameOpensThePanelAtOnce) {
    testing_support::TempFolder folder;
    folder.write("SPEC1.DAT", "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
    folder.write("params.dat", "SPEC1.DAT\r\n");
    // No slot was chosen by a click: Escape in the panel goes back to the menu, whose Escape leaves.
    const RunResult run = run_to_start_screen(folder, "key Esc\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(folder.path() / "params.dat"));
    EXPECT_EQ(folder.read("SPEC1.DAT"), "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
    const IndexedImage image = platform::png_test::read_indexed_png((folder.path() / "start.png").string());
    ASSERT_TRUE(image.ok);
    // The snapshot precedes all input, so finding both the bar and the panel shows that the
    // hand-over alone opened the panel.
    EXPECT_EQ(image.index_at(60, 20), 7);   // the menu bar
    EXPECT_EQ(image.index_at(60, 200), 12);  // the panel, open before the first input
    // The name, loaded without typing, in slot 1's name box.
    EXPECT_TRUE(screen_text::shows_text(image, 207, 32 + 79 + 4, "SPEC1.DAT"));
}

TEST(KorlanStart, OnlyAOneLineHandOverIsDeleted) {
    // Its first line names the same spectrum as the hand-over does, so the lines after it are all
    // that sets it apart. Deleting such a file would lose the user's simulation parameters.
    const std::string simulation = "SPEC1.DAT\r\n4096\r\n1\r\n0\r\n0.5\r\n0\r\n3.5\r\n5\r\n1\r\n2\r\n2.2\r\n"
                                   "10000000\r\n1\r\nCo60\r\n1\r\n";
    const struct {
        const char* what;
        const char* file;
        std::string text;
        // Depends on the number of lines and not on the file name's case: one line is deleted with
        // or without a line end, while even an empty second line keeps the file.
        bool deleted;
    } cases[] = {
        {"the road's hand-over", "params.dat", "SPEC1.DAT\r\n", true},
        {"in capitals, LF only", "PARAMS.DAT", "SPEC1.DAT\n", true},
        {"without a line end", "Params.Dat", "SPEC1.DAT", true},
        {"a simulation's parameter file", "PARAMS.DAT", simulation, false},
        {"in lower case", "params.dat", simulation, false},
        {"a second, empty line", "params.dat", "SPEC1.DAT\r\n\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        folder.write("SPEC1.DAT", "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
        folder.write(c.file, c.text);
        // The handed-over name opens the panel, so two Escapes are needed: this one closes the
        // panel and the one added by the helper leaves the menu.
        const RunResult run = run_to_start_screen(folder, "key Esc\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(folder.exists(c.file), !c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(folder.read(c.file), c.text);
        }
        // Line 1 is handed over either way.
        const IndexedImage image = platform::png_test::read_indexed_png((folder.path() / "start.png").string());
        ASSERT_TRUE(image.ok);
        EXPECT_TRUE(screen_text::shows_text(image, 207, 32 + 79 + 4, "SPEC1.DAT"));
    }
}

TEST(KorlanStart, ScratchFilesOfAnInterruptedRunAreRemovedAtTheStart) {
    testing_support::TempFolder folder;
    // A number above the largest process id the system gives is no running process.
    folder.write(".korlan-999999999-0.tmp", "half a report");
    folder.write(".korlan-999999999.tmp", "half a listing");
    // A report of the user's own in the same folder; the clean-up must go by the scratch names and
    // leave this one as it is.
    folder.write("CO60.$RS", "  121.80\r\n");
    const RunResult run = run_to_start_screen(folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(folder.exists(".korlan-999999999-0.tmp"));
    EXPECT_FALSE(folder.exists(".korlan-999999999.tmp"));
    EXPECT_EQ(folder.read("CO60.$RS"), "  121.80\r\n");
}

TEST(KorlanStart, AnUnreadableSpectrumEndsWithTheDataFileMessage) {
    const std::string message =
        "  >>> ERROR IN YOUR DATA FILE. PLEASE CHECK\n"
        "            EXECUTION TERMINATED\n";
    const struct {
        std::string name, params, script;
    } cases[] = {
        {"handed over", "BAD.DAT\r\n", ""},
        {"typed in the panel", "", "key F1\ntype BAD.DAT\nkey Enter\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        folder.write("BAD.DAT", "no counts here\n");
        // An empty params means that no hand-over file is written, so the second case starts at
        // the menu and reaches the same file through the panel.
        if (!c.params.empty()) folder.write("params.dat", c.params);
        RunOptions options;
        options.script = c.script + "key Esc\n";
        const RunResult run = korlan_test::run_korlan(folder.path(), options);
        // The run has to end at the bad file itself. If it went on, the Escape after it would be
        // read and the status would not be 6.
        EXPECT_EQ(run.status, 6);
        EXPECT_EQ(run.output, message);
        EXPECT_FALSE(fs::exists(folder.path() / "TEMPL"));
        EXPECT_EQ(folder.read("BAD.DAT"), "no counts here\n");
    }
}

TEST(KorlanStart, ClosingTheWindowLeavesWithoutAQuestion) {
    const struct {
        std::string name, script;
        // The search below must agree with this in both directions: the first two closes may not
        // raise the question, and the third proves that the question does reach messages.log when
        // it is shown.
        bool asked;  // the quit question was on the screen before the close
    } cases[] = {
        {"at the start menu", "close\n", false},
        {"in the command loop", "key F2\nclose\n", false},
        {"while the quit question waits", "key F2\nclick 575 28\nclose\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        folder.write("SPEC1.DAT", "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
        folder.write("params.dat", "SPEC1.DAT\r\n");
        RunOptions options;
        options.script = c.script;
        const RunResult run = korlan_test::run_korlan(folder.path(), options);
        // A closed window counts as a normal end with status 0, also while a question is still
        // unanswered; TEMPL is removed as on any other way out.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(fs::exists(folder.path() / "TEMPL"));
        const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
        EXPECT_EQ(messages.find("ARE YOU SURE YOU WANT TO QUIT?") != std::string::npos, c.asked) << messages;
    }
}

TEST(KorlanStart, StartAnalysisReachesTheCommandLoopAndQuitLeaves) {
    testing_support::TempFolder folder;
    folder.write("SPEC1.DAT", "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
    folder.write("params.dat", "SPEC1.DAT\r\n");
    RunOptions options;
    // The panel loads the handed-over name; F2 starts the analysis; QUIT, then YES.
    options.script = "key F2\nsnapshot loop.png\nclick 575 28\nclick 573 461\n";
    const RunResult run = korlan_test::run_korlan(folder.path(), options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_FALSE(fs::exists(folder.path() / "TEMPL"));
    const IndexedImage image = platform::png_test::read_indexed_png((folder.path() / "loop.png").string());
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.index_at(50, 10), 1);   // the command bar's first cell
    EXPECT_EQ(image.index_at(43, 10), 15);  // its white border
    const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
    EXPECT_NE(messages.find("ARE YOU SURE YOU WANT TO QUIT? (Y/N)"), std::string::npos);
}
