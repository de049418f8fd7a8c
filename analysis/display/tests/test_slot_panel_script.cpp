// The spectrum panel inside the korlan program, run headless: two spectra
// typed in and loaded, START ANALYSIS drawing the command bar, and the
// program's answer to a file that is no spectrum and to a missing X-ray table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/app/tests/korlan_runner.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/tests/screen_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/screen.hpp"

namespace {

namespace fs = std::filesystem;
using korlan_test::RunOptions;
using korlan_test::RunResult;
using korlan_test::run_korlan;

// Palette indices, since the tests compare stored colour indices and not RGB values.
constexpr int kBlue = 1, kRed = 4, kBox = 5, kCyan = 11, kWhite = 15;

// A spectrum with ten counts to a row: 4096 channels give 409 full rows and one of six, the 410
// rows the progress bar check below relies on. Each count is 50 except channel 1000, which holds
// 950.
std::string plain_4096() {
    std::string text = "  4096   2.0\r\n   0.0000000   0.5000000   0.0000000\r\n";
    for (int first = 1; first <= 4096; first += 10) {
        text += " ";
        for (int x = first; x < first + 10 && x <= 4096; ++x) text += " " + std::to_string(50 + (x == 1000 ? 900 : 0));
        text += "\r\n";
    }
    return text;
}

// The second layout: eight header lines, then one tab-separated channel and count per line. The
// counts run from 0 to 39 and repeat, and the size differs from plain_4096 so the two slots can be
// told apart on screen.
std::string keyword_1024() {
    std::string text = "MCA export\nConversion gain 1024\n1\n2\n3\n4\nCalibration (keV)        0 2\nData:\n";
    for (int x = 1; x <= 1024; ++x) text += std::to_string(x) + "\t" + std::to_string(x % 40) + "\n";
    return text;
}

// Gives each test its own working folder for the typed file names, the snapshot and the log. Tests
// write their input files and set the script before calling run_korlan, and read all results
// before TearDown deletes the folder.
class PanelInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        folder_ = fs::temp_directory_path() / ("korlan_panel_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        options_.data_folder = headless_test::build_data_folder();
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Binary mode keeps the "\r\n" endings as written, which the later byte-for-byte comparisons
    // need. The temporary stream closes at the end of the statement, so the file is complete
    // before the program starts.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name, std::ios::binary) << text; }
    fs::path folder_;
    RunOptions options_;
};

TEST_F(PanelInProgram, TwoSpectraLoadAndStartAnalysisDrawsTheBar) {
    write("GE.DAT", plain_4096());
    write("MCA.TSV", keyword_1024());
    // The second name is typed without another click, so the entry must still be open after the
    // first Enter. The snapshot has to come before START ANALYSIS, because the final image shows
    // the command bar instead of the panel.
    options_.script =
        "click 120 15\n"  // ENTER FILENAME
        "type GE.DAT\nkey Enter\n"
        "type MCA.TSV\nkey Enter\n"
        "snapshot panel.png\n"
        "click 250 15\n"  // START ANALYSIS
        "click 170 28\n"   // the YSC value cell steps to LOG
        "click 300 200\n"; // a point of the plot: the cursor line and its energy
    const RunResult run = run_korlan(folder_, options_);
    EXPECT_EQ(run.status, 3) << run.output;  // the script ends while the command loop waits

    // The panel is read from the snapshot; the command bar further down is read from the image
    // left at the end of the run.
    const auto panel = platform::png_test::read_indexed_png((folder_ / "panel.png").string());
    ASSERT_TRUE(panel.ok);
    // Rows k at y = 32 k + 79: the name from x 207, the channel count in the
    // block from x 553 on the block's colour, 4 rows down.
    EXPECT_TRUE(screen_text::shows_text(panel, 553, 115, "4096")) << "slot 1's count block";
    // Slot 2 by the formula above: 32 x 2 + 79 = 143, and 4 rows down is 147.
    EXPECT_TRUE(screen_text::shows_text(panel, 553, 147, "1024")) << "slot 2's count block";
    EXPECT_EQ(panel.index_at(552, 111), 12) << "the block's fill, light red";
    // The expected names are padded to twelve characters, so the blank cells after a short name
    // are checked as well.
    EXPECT_TRUE(screen_text::shows_text(panel, 207, 115, "GE.DAT      ")) << "slot 1's name";
    EXPECT_TRUE(screen_text::shows_text(panel, 207, 147, "MCA.TSV     ")) << "slot 2's name";
    EXPECT_EQ(panel.index_at(536, 121), kRed) << "410 rows fill the bar up to x 536";
    // 1024 channels at ten a row round up to 103 rows. The two bar ends lie 154 pixels apart for
    // 307 rows, about one pixel for two rows.
    EXPECT_EQ(panel.index_at(382, 153), kRed) << "103 rows reach x 382";
    // The pixel right after the bar still has the box colour, which fixes the bar's end exactly.
    EXPECT_EQ(panel.index_at(383, 153), kBox);

    const auto bar = run.image();
    ASSERT_TRUE(bar.ok);
    EXPECT_EQ(bar.index_at(44, 1), kBlue);
    EXPECT_EQ(bar.index_at(43, 0), kWhite);
    struct Probe {
        const char* what;
        int x, y, colour;
    };
    // One point inside each separator, value cell and plain cell; the text in front labels the
    // failure, as all probes share one EXPECT.
    const Probe probes[] = {
        {"separator x 75", 75, 10, kWhite},      {"separator x 107", 107, 30, kWhite},
        {"separator x 275", 275, 30, kWhite},    {"separator x 307", 307, 10, kWhite},
        {"separator x 339", 339, 10, kWhite},    {"separator x 435", 435, 30, kWhite},
        {"spectrum selector cell", 110, 20, kRed}, {"MODE value", 196, 37, kRed},
        {"EXP value", 245, 20, kRed},            {"PF value", 340, 20, kRed},
        {"FIT value", 440, 20, kRed},            {"ADD cell", 44, 20, kBlue},
        {"IP cell", 405, 20, kBlue},             {"gap between boxes", 150, 10, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(bar.index_at(p.x, p.y), p.colour) << p.what;
    EXPECT_EQ(bar.index_at(485, 9), kWhite) << "left arrow";
    EXPECT_EQ(bar.index_at(387, 28), kCyan) << "colour swatch";
    EXPECT_EQ(bar.index_at(157, 22), kRed) << "YSC value cell repainted";
    // The click steps the cell to LOG; after the plot click the loop repaints
    // it from the slot's own scale, which only YSC changes: LIN.
    EXPECT_TRUE(screen_text::shows_text(bar, 43 + 113 + 3, 19 + 5, "LIN")) << "with the slot's scale";
    EXPECT_EQ(bar.index_at(300, 150), kWhite) << "the cursor line";
    // Counts pixels of colour 14 in a rectangle under the frame; the loose threshold shows that a
    // read-out was drawn without fixing its digits or exact place.
    int yellow = 0;
    for (int x = 250; x <= 350; ++x)
        for (int y = 400; y <= 450; ++y) yellow += bar.index_at(x, y) == 14;
    EXPECT_GT(yellow, 10) << "the energy read-out under the frame";
}

TEST_F(PanelInProgram, AFileThatIsNoSpectrumEndsTheProgramAndIsKept) {
    const std::string text = "This is a letter, not a spectrum.\r\nRegards\r\n";
    write("LETTER.TXT", text);
    options_.script = "click 120 15\ntype LETTER.TXT\nkey Enter\n";
    const RunResult run = run_korlan(folder_, options_);
    EXPECT_NE(run.output.find("  >>> ERROR IN YOUR DATA FILE. PLEASE CHECK"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("            EXECUTION TERMINATED"), std::string::npos);
    // The rejected file must still hold the same bytes: the program may neither rewrite nor delete
    // it.
    EXPECT_EQ(korlan_test::read_file(folder_ / "LETTER.TXT"), text);
}

TEST_F(PanelInProgram, ABrokenSecondFileEndsTheProgramAndBothFilesAreKept) {
    const std::string good = plain_4096();
    // The header and the first ten counts are readable and the x comes only in the next row, so
    // the error is met in the middle of loading, with another spectrum already in slot 1.
    const std::string broken = "20\r\n0 1\r\n 1 2 3 4 5 6 7 8 9 10\r\n 1 2 x 4\r\n";
    write("GE.DAT", good);
    write("BROKEN.DAT", broken);
    options_.script = "click 120 15\ntype GE.DAT\nkey Enter\ntype BROKEN.DAT\nkey Enter\n";
    const RunResult run = run_korlan(folder_, options_);
    // Searching for both lines as one string also requires them to follow each other directly.
    EXPECT_NE(run.output.find("  >>> ERROR IN YOUR DATA FILE. PLEASE CHECK\n            EXECUTION TERMINATED"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(korlan_test::read_file(folder_ / "GE.DAT"), good);
    EXPECT_EQ(korlan_test::read_file(folder_ / "BROKEN.DAT"), broken);
}

TEST_F(PanelInProgram, MissingXrayTableIsReportedInThePanel) {
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    // Copies just the files named here, so the X-ray table is the part of the data folder that the
    // program misses.
    for (const char* name : {"MORVETA.FON", "MORVEKI.FON", "PELNA.BNF"})
        fs::copy_file(headless_test::build_data_folder() / name, data / name);
    // Replaces the full data folder chosen in SetUp, and so must come before the run.
    options_.data_folder = data;
    write("GE.DAT", plain_4096());
    options_.script = "click 120 15\ntype GE.DAT\nkey Enter\n";
    const RunResult run = run_korlan(folder_, options_);
    // The same status as in the first test: the missing table is reported, but the program goes on
    // until the script ends.
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(korlan_test::read_file(folder_ / "messages.log").find("XRF DATA BANK NON EXISTENT"), std::string::npos);
    const auto screen = run.image();
    ASSERT_TRUE(screen.ok);
    EXPECT_TRUE(screen_text::shows_text(screen, 217, 420, "XRF DATA BANK NON EXISTENT"))
        << "the message in the panel's message box";
}

}  // namespace
