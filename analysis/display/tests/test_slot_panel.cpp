// The spectrum panel driven by scripted keys and clicks in a folder of
// fixture files: loads, refusals, the keys of the slot prompt, split files,
// and the X-ray table loaded after the first spectrum.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/app/spectrum_panel.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/xrf_data_bank_file.hpp"

using namespace state;
using namespace display;
using app::select_and_load_spectrum;

namespace {

namespace fs = std::filesystem;
using headless_test::ChildRun;
using headless_test::run_headless;

// Text of a plain spectrum file: channel count and header tail, calibration, then rows of ten
// counts. Channel x holds x % 500 + 1, so no written count is 0, and a 0 in the records means that
// nothing was loaded there. The tail " 2.0" is the FWHM, and an empty tail leaves it out. With
// rows_written set the file ends early: 100 channels and 3 rows stop at channel 30.
std::string plain_file(int channels, const std::string& header_tail = " 2.0", const std::string& calibration = "1.0 0.5 0.001",
                       int rows_written = -1) {
    std::string text = std::to_string(channels) + header_tail + "\r\n" + calibration + "\r\n";
    // The smaller of the two keeps a large row number from writing more channels than the header
    // names.
    const int last = rows_written < 0 ? channels : std::min(channels, rows_written * 10);
    for (int first = 1; first <= last; first += 10) {
        // The last row may be short: 4096 channels make 410 rows, the last of them with 6 counts.
        for (int x = first; x < first + 10 && x <= last; ++x) text += " " + std::to_string(x % 500 + 1);
        text += "\r\n";
    }
    return text;
}

// Text of a keyword file, with one "channel count" pair on each line. The calibration values
// follow 25 characters (17 of text and 8 blanks), the date 28 blanks, and the live time stands
// after another 25. Keep these widths when changing the text.
std::string keyword_file(int channels) {
    std::string text = "MCA export\n";
    text += std::string("Conversion gain ") + std::to_string(channels) + "\n1\n2\n3\n4\n";
    text += std::string("Calibration (keV)").append(8, ' ') + "0.5 2.0\nData:\n";
    for (int x = 1; x <= channels; ++x) text += std::to_string(x) + " " + std::to_string(x % 70) + "\n";
    text += std::string(28, ' ') + "03-04/05:06\nreal\n" + std::string(25, ' ') + "       321\n";
    return text;
}

// Gives each test a folder of its own, filled by write() and used as the current folder while the
// panel runs. The helper panel() does the whole run and turns the results into text lines, which
// the tests compare by index.
class SlotPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep tests that run at the same time out of each
        // other's files.
        folder_ = fs::temp_directory_path() / ("korlan_slots_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Binary mode keeps the line ends as given, as the helpers write both CR LF and plain LF. The
    // stream is a temporary, so the file is closed and complete when the call returns.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name, std::ios::binary) << text; }

    // Runs the panel once and reports its results and the records of every position.
    ChildRun panel(const std::string& script, std::int16_t loaded_before = 0, const std::function<void()>& before = {}) {
        return run_headless(script, [&](std::ostream& out) {
            // The typed names carry no folder, so the current one has to be the fixture's before
            // the panel starts.
            fs::current_path(folder_);
            auto records = headless_test::records_with_screen_fonts();
            headless_test::start_display(records->display);
            // Runs after the display is set up and just before the panel, for changes that only
            // this run should see.
            if (before) before();
            std::int16_t status = 0, loaded = loaded_before, chosen = 0;
            bool given = false;
            std::string failure;
            LabelRecords labels;
            FitSettings& fit = records->fit;
            display::ScreenServices services(*records);
            // The braces tie the panel to the locals above, which hold its results when it
            // returns. The lambda is how the panel asks for the X-ray table, which ends up in
            // labels.
            select_and_load_spectrum(*records, services, {status, failure, loaded, chosen, given},
                                     [&labels] { return files::ensure_xrf_data_bank(labels); });
            out << "status=" << status << " loaded=" << loaded << " chosen=" << chosen << "\n";
            const SpectrumRecords& spectra = records->spectra;
            for (int k = 1; k <= kSpectrumCount; ++k) {
                out << k << " " << spectra.names.name[k].trimmed() << " nch=" << spectra.calibration.nch[k]
                    << " a=" << spectra.calibration.a[k] << " b=" << spectra.calibration.b[k]
                    << " c=" << spectra.calibration.c[k] << " live=" << spectra.acquisition.live_time[k] << " date="
                    << spectra.acquisition.start[k].trimmed() << "\n";
            }
            out << "fwhm=" << fit.reference_fwhm << " xrf=" << labels.xrf_data_bank_loaded << "\n";
            // Channel 1 and channel 4096 of position 1 and channel 1 of position 2: enough to tell
            // a full, a short and a split load apart.
            out << "ch1=" << spectra.counts.at(1, 1) << " ch1_last=" << spectra.counts.at(1, 4096)
                << " ch2_1=" << spectra.counts.at(2, 1) << "\n";
        });
    }

    fs::path folder_;
};

// After each load the cursor moves on to the next free position, so the second name goes to
// position 2 without a click. Status 27 is the Esc that ends the panel.
TEST_F(SlotPanel, LoadsPlainAndKeywordFilesIntoTheNextPositions) {
    write("GE.DAT", plain_file(4096));
    write("mca.tsv", keyword_file(1024));
    const ChildRun run = panel("type GE.DAT\nkey Enter\ntype mca.tsv\nkey Enter\nkey Esc\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 9u);
    EXPECT_EQ(run.lines[0], "status=27 loaded=2 chosen=0");
    // A plain file holds neither a live time nor a date, so these stay 0 and blank; the keyword
    // file fills both.
    EXPECT_EQ(run.lines[1], "1 GE.DAT nch=4096 a=1 b=0.5 c=0.001 live=0 date=");
    EXPECT_EQ(run.lines[2], "2 mca.tsv nch=1024 a=0.5 b=2 c=0 live=321 date=03-04/05:06");
    EXPECT_EQ(run.lines[7], "fwhm=2 xrf=1") << "a TSV name leaves the plain file's FWHM";
    // Progress bars: 410 rows reach x 536, 103 rows x 382.
    EXPECT_EQ(run.pixel(536, 121), 4);
    // The bar grows by one pixel for two rows of ten channels: 1024 channels are 103 rows, and 382
    // is the last filled column, with 383 still in the ground colour.
    EXPECT_EQ(run.pixel(382, 153), 4);
    EXPECT_EQ(run.pixel(383, 153), 5);
    EXPECT_EQ(run.pixel(552, 112), 12) << "count block";
}

TEST_F(SlotPanel, EveryBrokenFileEndsThePanelWithKeyZeroAndStoresNothing) {
    // Each entry breaks a different rule: no number at the start, a count of zero, a negative one,
    // one above the 8192 that a split file may have, a letter among the counts, nothing after the
    // header, a keyword file without its calibration line, and no content at all.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"TEXT.DAT", "no spectrum here\nat all\n"},
        {"ZERO.DAT", "0 2.0\n0 1\n"},
        {"NEG.DAT", "-5\n0 1\n 1 2 3 4 5\n"},
        {"HUGE.DAT", "8193\n0 1\n"},
        {"BADCOUNT.DAT", "20\n0 1\n 1 2 3 4 5 6 7 8 9 10\n 1 2 x 4\n"},
        {"HEADONLY.DAT", "100 2.0\n"},
        {"NOCAL.TSV", "Conversion      10\n1\n2\n3\n4\nnot the calibration\nData:\n"},
        {"EMPTY.DAT", ""},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        write(name, text);
        // The script has no Esc: the failed load itself has to end the panel. Each file gets a
        // fresh run, so nothing is left over from the one before.
        const ChildRun run = panel("type " + name + "\nkey Enter\n");
        ASSERT_EQ(run.status, 0);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines[0], "status=0 loaded=0 chosen=0");
        EXPECT_EQ(run.lines[1], "1  nch=0 a=0 b=0 c=0 live=0 date=");
        // Reads the whole file back and compares it byte for byte, as a load must not change its
        // source.
        std::ifstream kept(folder_ / name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text) << "the file is left as it was";
    }
}

// Position 1 must come through a failed load into position 2 unchanged. The first row of the
// broken file is readable, yet ch2_1 stays 0: the counts are not stored piece by piece as they are
// read.
TEST_F(SlotPanel, ABrokenFileAfterAGoodOneLosesNothing) {
    write("GOOD.DAT", plain_file(100, " 2.5", "1.0 0.5 0"));
    const std::string broken = "20\n0 1\n 1 2 3 4 5 6 7 8 9 10\n 1 2 x 4\n";  // row 2 holds no number
    write("BROKEN.DAT", broken);
    const ChildRun run = panel("type GOOD.DAT\nkey Enter\ntype BROKEN.DAT\nkey Enter\n");
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 9u);
    EXPECT_EQ(run.lines[0], "status=0 loaded=1 chosen=0") << "key 0: the caller reports the data file";
    EXPECT_EQ(run.lines[1], "1 GOOD.DAT nch=100 a=1 b=0.5 c=0 live=0 date=");
    EXPECT_EQ(run.lines[2], "2  nch=0 a=0 b=0 c=0 live=0 date=") << "the failed load stored nothing";
    EXPECT_EQ(run.lines[7], "fwhm=2.5 xrf=1") << "the good file's FWHM stays";
    // Channel 1 holds 1 % 500 + 1 = 2. Channel 4096 is 0 because the good file has only 100
    // channels.
    EXPECT_EQ(run.lines[8], "ch1=2 ch1_last=0 ch2_1=0");
    EXPECT_EQ(run.messages, "") << "no panel message: the program ends with its data-file message";
    std::ifstream kept(folder_ / "BROKEN.DAT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), broken);
}

TEST_F(SlotPanel, NamesThatAreNoFileHereAreRefusedWithAMessage) {
    fs::create_directories(folder_ / "SUB");
    write("OK.DAT", plain_file(10));
    // A missing file, a folder, a name with a path, and the two dot names are refused in turn. The
    // prompt stays on position 1 after each, so the sixth name still loads there, and it is kept
    // as typed, not as the file is spelled.
    const ChildRun run = panel("type NONE.DAT\nkey Enter\ntype SUB\nkey Enter\ntype ../OK.DAT\nkey Enter\n"
                               "type .\nkey Enter\ntype ..\nkey Enter\ntype ok.dat\nkey Enter\nkey Esc\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines[0], "status=27 loaded=1 chosen=0");
    EXPECT_EQ(run.lines[1], "1 ok.dat nch=10 a=1 b=0.5 c=0.001 live=0 date=") << "found whatever its letter case";
    // One message for each refusal and none for the name that loads; the comparison is with the
    // complete message text.
    std::string five_refusals;
    for (int i = 0; i < 5; ++i) five_refusals += "THIS FILE DOES NOT EXIST\n";
    EXPECT_EQ(run.messages, five_refusals);
}

// A missing table must not stop the loading. The flag stays 0 after the first failure, so the
// second load tries again and the message appears twice.
TEST_F(SlotPanel, MissingXrayTableIsReportedAndLoadingGoesOn) {
    fs::create_directories(folder_ / "nodata");
    write("A.DAT", plain_file(10));
    write("B.DAT", plain_file(20, ""));
    // Both variables point to an empty folder, so that the table is not found through either of
    // them.
    const ChildRun run = panel("type A.DAT\nkey Enter\ntype B.DAT\nkey Enter\nkey Esc\n", 0, [&] {
        ::setenv("KORLAN_DOS_DIR", (folder_ / "nodata").c_str(), 1);
        ::setenv("KORLAN_HOME", (folder_ / "nodata").c_str(), 1);
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines[0], "status=27 loaded=2 chosen=0");
    EXPECT_EQ(run.lines[7], "fwhm=0 xrf=0") << "a header without FWHM sets it to 0";
    EXPECT_EQ(run.messages, "XRF DATA BANK NON EXISTENT\nXRF DATA BANK NON EXISTENT\n") << "looked for after every load";
}

// Runs the panel directly instead of through panel(), because the table contents are in the local
// labels and the common report shows only the flag.
TEST_F(SlotPanel, XrayTableIsReadFromTheDataFolder) {
    write("A.DAT", plain_file(10));
    const ChildRun run = run_headless("type A.DAT\nkey Enter\nkey Esc\n", [&](std::ostream& out) {
        fs::current_path(folder_);
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        std::int16_t status = 0, loaded = 0, chosen = 0;
        bool given = false;
        std::string failure;
        LabelRecords labels;
        display::ScreenServices services(*records);
        select_and_load_spectrum(*records, services, {status, failure, loaded, chosen, given},
                                 [&labels] { return files::ensure_xrf_data_bank(labels); });
        // The row is the atomic number; column 1 holds the symbol code and column 2 the K-alpha1
        // energy in eV.
        out << labels.xrf_data_bank_loaded << " " << labels.xrf_data_bank.at(26, 1) << " " << labels.xrf_data_bank.at(26, 2)
            << " " << labels.xrf_data_bank.at(92, 1) << " " << labels.xrf_data_bank.at(1, 2) << "\n";
    });
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    // Fe: symbol code 70101, K-alpha1 near 6404 eV; U 85032; H has no K line.
    EXPECT_EQ(run.lines[0].substr(0, 8), "1 70101 ");
    // Skips the eight characters "1 70101 "; stoi then stops at the space after the energy. The
    // symbol codes are two character codes put together: 70 and 101 for "Fe", 85 and 032 for "U"
    // and a blank.
    const int fe_ka1 = std::stoi(run.lines[0].substr(8));
    EXPECT_NEAR(fe_ka1, 6404, 3);
    EXPECT_NE(run.lines[0].find(" 85032 0"), std::string::npos);
}

// One file of 8192 channels takes two positions, so loaded goes from 0 to 2 with a single name.
// Both keep the file name and get 4096 channels.
TEST_F(SlotPanel, SplitFileFillsTwoPositions) {
    write("BIG.DAT", plain_file(8192, " 1.5", "10 0.25 0"));
    const ChildRun run = panel("type BIG.DAT\nkey Enter\nkey Esc\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines[0], "status=27 loaded=2 chosen=0");
    EXPECT_EQ(run.lines[1], "1 BIG.DAT nch=4096 a=10 b=0.25 c=0 live=0 date=");
    // Position 2 starts at file channel 4091, so its channel k is file channel 4090 + k. The
    // calibration shifts to match: 10 + 0.25 * 4090 = 1032.5. The two parts share the channels
    // 4091 to 4096.
    EXPECT_EQ(run.lines[2], "2 BIG.DAT nch=4096 a=1032.5 b=0.25 c=0 live=0 date=");
    // By x % 500 + 1 these are 1 + 1 = 2, 96 + 1 = 97 and 91 + 1 = 92.
    EXPECT_EQ(run.lines[8], "ch1=2 ch1_last=97 ch2_1=92") << "file channels 1, 4096 and 4091";
    // The 32 by 16 pixel area at the right end of the first row; a count of white pixels shows the
    // mark without fixing its glyphs.
    int white = 0;
    for (int x = 585; x < 617; ++x)
        for (int y = 115; y < 131; ++y) white += run.pixel(x, y) == 15;
    EXPECT_GT(white, 5) << "the ** mark on the first row";
}

// SHORT names 100 channels in its header but holds only 30. Such a file is accepted, and the
// channels it lacks must read 0. FULL would have left 32 in channel 31 and 101 in channel 100.
TEST_F(SlotPanel, ShortFileLeavesZerosNotThePreviousSpectrum) {
    write("FULL.DAT", plain_file(100, " 2", "0 1"));
    write("SHORT.DAT", plain_file(100, " 2", "0 1", 3));
    // Load FULL into position 1, then SHORT over it (click on the SPECTRUM 1 button first).
    const ChildRun run = run_headless("type FULL.DAT\nkey Enter\nclick 120 120\ntype SHORT.DAT\nkey Enter\nkey Esc\n",
                                      [&](std::ostream& out) {
                                          fs::current_path(folder_);
                                          auto records = headless_test::records_with_screen_fonts();
                                          headless_test::start_display(records->display);
                                          std::int16_t status = 0, loaded = 0, chosen = 0;
                                          bool given = false;
                                          std::string failure;
                                          LabelRecords labels;
                                          display::ScreenServices services(*records);
                                          select_and_load_spectrum(
                                              *records, services, {status, failure, loaded, chosen, given},
                                              [&labels] { return files::ensure_xrf_data_bank(labels); });
                                          const SpectrumCounts& counts = records->spectra.counts;
                                          // Channel 30 is the last one written (30 + 1 = 31) and
                                          // 31 the first one missing. The loaded count stays 1,
                                          // since the second file replaces the first.
                                          out << loaded << " " << counts.at(1, 30) << " " << counts.at(1, 31) << " "
                                              << counts.at(1, 100) << "\n";
                                      });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"1 31 0 0"}));
}

// Every row is a panel of its own over the same two files, judged by the first report line alone:
// how the panel ended, how many positions are loaded and which one was chosen.
TEST_F(SlotPanel, PromptKeys) {
    write("TWELVECHARS1", plain_file(10));
    write("A.DAT", plain_file(20));
    struct Row {
        const char* script;
        const char* first_line;
    };
    // Status is the code of the ending key: 27 for Esc, 59 * 256 = 15104 for F1 and 60 * 256 =
    // 15360 for F2, with the scan code in the high byte. With Esc, chosen stays 0 unless a
    // position button was clicked before.
    const Row rows[] = {
        // Twelve characters accept the name; the next key is dropped.
        {"type TWELVECHARS1X\nkey Esc\n", "status=27 loaded=1 chosen=0"},
        // Backspace down to nothing drops the input; Left and Del act as Backspace.
        {"type AB\nkey Left\nkey Del\ntype A.DAQ\nkey Backspace\ntype T\nkey Enter\nkey Esc\n", "status=27 loaded=1 chosen=0"},
        // Escape while typing ends the panel.
        {"type A.D\nkey Esc\n", "status=27 loaded=0 chosen=0"},
        // F2 returns; the chosen slot becomes 1 (the cursor is not on it).
        {"type A.DAT\nkey Enter\nkey F2\n", "status=15360 loaded=1 chosen=1"},
        // A click on START ANALYSIS returns 2.
        {"click 250 15\n", "status=2 loaded=0 chosen=1"},
        // A click on a loaded position's button chooses it; Enter on a loaded slot moves on.
        {"type A.DAT\nkey Enter\ntype A.DAT\nkey Enter\nclick 120 150\nkey F1\n", "status=15104 loaded=2 chosen=2"},
        // Space unloads the last position.
        {"type A.DAT\nkey Enter\nclick 120 120\nkey Space\nkey Esc\n", "status=27 loaded=0 chosen=1"},
        // Space elsewhere is ignored; so is a click on a button beyond the next free one, which counts as that one.
        {"type A.DAT\nkey Enter\nclick 120 250\nkey Space\nkey Esc\n", "status=27 loaded=1 chosen=1"},
        // Ctrl+A (code 1) returns like F1.
        {"key Ctrl+A\n", "status=1 loaded=0 chosen=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // The script is also the trace text above, so a failing row can be told by its keys.
        const ChildRun run = panel(row.script);
        ASSERT_EQ(run.status, 0);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines[0], row.first_line);
    }
}

// Only the count says that six are loaded; the records themselves are blank. With no free position
// left the cursor goes to 1, the new file replaces what is there, and the count stays 6.
TEST_F(SlotPanel, WithSixLoadedTheCursorStartsOnPositionOne) {
    write("NEW.DAT", plain_file(30));
    const ChildRun run = panel("type NEW.DAT\nkey Enter\nkey Esc\n", 6);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines[0], "status=27 loaded=6 chosen=0");
    // Sixteen characters end just after "nch=30"; the calibration behind it is not of interest
    // here.
    EXPECT_EQ(run.lines[1].substr(0, 16), "1 NEW.DAT nch=30");
}

// The caller can put a name into position 1 and set given, and the panel then loads it before it
// asks for a key: the script holds nothing but the Esc that ends it.
TEST_F(SlotPanel, HandedOverNameLoadsWithoutTyping) {
    write("SIM.DAT", plain_file(50));
    const ChildRun run = run_headless("key Esc\n", [&](std::ostream& out) {
        fs::current_path(folder_);
        auto records = headless_test::records_with_screen_fonts();
        headless_test::start_display(records->display);
        records->spectra.names.name[1].assign("SIM.DAT");
        std::int16_t status = 0, loaded = 0, chosen = 0;
        // Has to be set together with the name above. The panel clears it, as the third value of
        // the expected line shows, so the name is taken just once.
        bool given = true;
        std::string failure;
        LabelRecords labels;
        display::ScreenServices services(*records);
        select_and_load_spectrum(*records, services, {status, failure, loaded, chosen, given},
                                 [&labels] { return files::ensure_xrf_data_bank(labels); });
        out << status << " " << loaded << " " << given << " " << records->spectra.calibration.nch[1] << "\n";
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"27 1 0 50"}));
}

}  // namespace
