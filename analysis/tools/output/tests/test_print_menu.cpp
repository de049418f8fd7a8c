// The print menu driven by scripted keys and clicks: the questions, the
// numbered dump files, printing through the print command, the progress box,
// and dumps of a plotted spectrum read back against the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/screen_dump_file.hpp"
#include "analysis/output/core/tests/dump_decoders.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/output/dump_progress.hpp"
#include "analysis/tools/output/print_menu.hpp"
#include "platform/dos_files.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace {

namespace fs = std::filesystem;
using headless_test::ChildRun;

// kLightBlue has to match the panel colour inside show_dump_progress; kWhite is the colour the
// digits are looked for in.
constexpr int kLightBlue = 9, kWhite = 15;
// This click hits the yes field at the right end of the message line. kNo clicks in the middle of
// the screen, which does not count as yes.
constexpr const char* kYes = "click 570 460\n";
constexpr const char* kNo = "click 300 300\n";

fs::path fresh_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("korlan_print_" + std::to_string(::getpid()) + "_" + name);
    // Clears what a broken-off run with the same process number may have left, so the numbering
    // starts from a known state.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A directory is listed in no fixed order, hence the sort. Subfolders are listed too, which the
// test with 99 folders relies on.
std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads in binary mode, so dump bytes arrive unchanged; a file that cannot be opened gives an
// empty string.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct MenuRun {
    ChildRun run;
    // Both are kept as printed: "0" or "1" for the result, and the name still padded to 12
    // characters.
    std::string postscript, name;  // what the menu returned
};

// Runs the menu in `folder` for the spectrum `spectrum`; `print_command` sets KORLAN_PRINT_COMMAND.
MenuRun run_menu(const fs::path& folder, const std::string& script, const std::string& spectrum,
                 bool postscript_only = false, const std::string& print_command = "/bin/true") {
    MenuRun result;
    result.run = headless_test::run_headless(script, [&](std::ostream& out) {
        // run_print_menu builds its paths from the current directory, so this decides where the
        // dump lands.
        fs::current_path(folder);
        ::setenv("KORLAN_PRINT_COMMAND", print_command.c_str(), 1);
        // A colour other than the start-up one, so that finding 32 16 16 afterwards proves that
        // print_file has put it back.
        platform::set_palette_entry(5, {63, 0, 0});
        rec::FixedText<12> name(spectrum);
        const auto records = std::make_unique<state::Records>();
        headless_test::start_display(records->display);
        display::ScreenServices services(*records);
        const bool postscript = output::run_print_menu(*records, services, name, postscript_only);
        const platform::PaletteEntry five = platform::palette_entry(5);
        // Three lines in a fixed order: the result, the padded name, and palette entry 5 as
        // numbers. The tests pick them by position.
        out << postscript << "\n" << name.str() << "\n"
            << int{five.red} << " " << int{five.green} << " " << int{five.blue} << "\n";
    });
    // A run that stopped early leaves both fields empty, and the callers' check of the status
    // reports it.
    if (result.run.lines.size() >= 2) {
        result.postscript = result.run.lines[0];
        result.name = result.run.lines[1];
    }
    return result;
}

// Moves on by one character after a hit, so overlapping hits count: "aa" is found twice in "aaa",
// at 0 and at 1.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(PrintMenu, EscapeAtEachQuestionLeavesWithoutAFile) {
    // F5 takes the first choice of a menu, so the scripts reach Escape at the first question, the
    // printer's maker and the printer's model in turn.
    for (const std::string script : {"key Esc\n", "key F5\nkey Esc\n", "key F5\nkey F5\nkey Esc\n"}) {
        const fs::path folder = fresh_folder("escape");
        const MenuRun menu = run_menu(folder, script, "CO60.DAT");
        ASSERT_EQ(menu.run.status, 0) << script;
        EXPECT_EQ(menu.postscript, "0") << script;
        // Still the spectrum's name: the numbered name is made only after the last of these
        // questions.
        EXPECT_EQ(menu.name, "CO60.DAT    ") << script;
        EXPECT_TRUE(files_in(folder).empty()) << script;
        fs::remove_all(folder);
    }
}

TEST(PrintMenu, ALetterOrAnUnofferedKeyAsksTheSameQuestionAgain) {
    const fs::path folder = fresh_folder("again");
    const MenuRun menu = run_menu(folder, "key a\nkey F7\nkey F5\nkey z\nkey Esc\n", "CO60.DAT");
    ASSERT_EQ(menu.run.status, 0);
    // Shown at the start, after the letter, and after F7, which a menu of two does not offer.
    EXPECT_EQ(occurrences(menu.run.messages, "Printscreen"), 3);
    // F5 brings up the second menu and z repeats it; Escape then leaves.
    EXPECT_EQ(occurrences(menu.run.messages, "HEWLETT PACKARD"), 2);
    EXPECT_TRUE(files_in(folder).empty());
    fs::remove_all(folder);
}

TEST(PrintMenu, PostScriptOnlyModeOffersNothingElse) {
    const fs::path folder = fresh_folder("only");
    const MenuRun menu = run_menu(folder, "key a\nkey F5\n", "CO60.DAT", true);
    ASSERT_EQ(menu.run.status, 0);
    // F5 is choice 1. It passes choose but is turned away by run_print_menu, so the menu appears
    // twice, at the start and after the letter, and not a third time.
    EXPECT_EQ(menu.postscript, "0");
    EXPECT_EQ(occurrences(menu.run.messages, "POSTSCRIPT"), 2);
    EXPECT_EQ(occurrences(menu.run.messages, "Printscreen"), 0);
    EXPECT_TRUE(files_in(folder).empty());
    // POSTSCRIPT there opens the numbered PostScript file.
    const MenuRun chosen = run_menu(folder, "key F6\n" + std::string(kNo), "CO60.DAT", true);
    ASSERT_EQ(chosen.run.status, 0);
    EXPECT_EQ(chosen.postscript, "1");
    // The first run left the folder empty, so the numbering begins at P01.
    EXPECT_EQ(chosen.name, "CO60.P01    ");
    fs::remove_all(folder);
}

TEST(PrintMenu, DumpsGoToTheNextNumberedFileOfTheirKind) {
    struct Case {
        std::string script, spectrum, file;
        std::size_t bytes;
    };
    // F5 F6 leads to the Epson dump; F5 F5 followed by F5, F6 or F7 leads to the three
    // Hewlett-Packard models, which share the H01 numbering but differ in size.
    const std::vector<Case> cases = {
        {"key F5\nkey F6\n", "CO60.DAT", "CO60.E02", 41115},
        {"key F5\nkey F5\nkey F5\n", "BKG", "BKG.H01", 51804},
        {"key F5\nkey F5\nkey F6\n", "BKG", "BKG.H01", 532974},
        {"key F5\nkey F5\nkey F7\n", "BKG", "BKG.H01", 706782},
    };
    for (const Case& c : cases) {
        const fs::path folder = fresh_folder("numbered");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the menu looks for a free number. It pushes CO60 on to E02, while BKG has no file yet
        // and gets H01.
        std::ofstream(folder / "CO60.E01") << "older dump";
        const MenuRun menu = run_menu(folder, c.script + kNo, c.spectrum);
        ASSERT_EQ(menu.run.status, 0) << c.script;
        EXPECT_EQ(menu.postscript, "0");
        // The name comes back padded to 12 characters, while the file on disk has no blanks.
        EXPECT_EQ(platform::trim_blanks(menu.name), c.file);
        EXPECT_EQ(fs::file_size(folder / c.file), c.bytes) << c.file;
        EXPECT_EQ(read_all(folder / "CO60.E01"), "older dump");
        // The message contains the padded name, which its fixed length counts on, so the untrimmed
        // one is looked for.
        EXPECT_NE(menu.run.messages.find(" SCREEN DUMPED IN FILE " + menu.name + ", PLEASE WAIT ..."), std::string::npos);
        EXPECT_NE(menu.run.messages.find("YOUR FILE IS " + menu.name + ", PRINT IT?"), std::string::npos);
        // The older dump and the new one, and nothing else.
        EXPECT_EQ(files_in(folder).size(), 2u) << "no scratch file left";
        fs::remove_all(folder);
    }
}

TEST(PrintMenu, ADumpThatCannotBeWrittenSaysSoAndLeavesNoScratchFile) {
    // With 01 to 99 taken the dump goes to 99, here a folder it cannot replace.
    const fs::path folder = fresh_folder("unwritable");
    // Pads numbers below 10 with a zero: 7 gives CO60.E07 and 42 gives CO60.E42.
    for (int n = 1; n <= 99; ++n) fs::create_directory(folder / ("CO60.E" + std::string(n < 10 ? "0" : "") + std::to_string(n)));
    // The script ends with the printer's choice because the question about printing is not reached
    // after a failed write.
    const MenuRun menu = run_menu(folder, "key F5\nkey F6\n", "CO60.DAT");
    ASSERT_EQ(menu.run.status, 0) << menu.run.messages;
    EXPECT_EQ(menu.name, "CO60.E99    ");
    EXPECT_NE(menu.run.messages.find("UNABLE TO WRITE FILE CO60.E99"), std::string::npos);
    EXPECT_EQ(menu.run.messages.find("PRINT IT?"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder / "CO60.E99"));
    // The 99 folders made above are the whole content, so the failed attempt left nothing of its
    // own behind.
    EXPECT_EQ(files_in(folder).size(), 99u);
    fs::remove_all(folder);
}

TEST(PrintMenu, ThePrintCommandGetsTheFileAsItsOneLastArgument) {
    // The names contain &, ; and >, which a shell would read as operators if the name were pasted
    // into a command line; each must arrive as plain text.
    for (const std::string spectrum : {"A&B.DAT", "X;Y.DAT", "P>Q.DAT"}) {
        const fs::path folder = fresh_folder("record");
        const fs::path script = folder / "record.sh";
        // The helper script writes the number of its arguments, then each on a line of its own,
        // into the file `arguments` beside itself.
        std::ofstream(script) << "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/arguments\"\n";
        const MenuRun menu = run_menu(folder, "key F5\nkey F6\n" + std::string(kYes), spectrum, false,
                                      "/bin/sh " + script.string());
        ASSERT_EQ(menu.run.status, 0) << spectrum;
        const std::string dump = platform::trim_blanks(menu.name);
        // One argument, and it is the full path of the dump, although the menu was given just a
        // name.
        EXPECT_EQ(read_all(folder / "arguments"), "1\n" + (folder / dump).string() + "\n") << spectrum;
        EXPECT_TRUE(fs::exists(folder / dump));
        // Stops here if the palette line is missing, so that the index 2 below stays within the
        // list.
        ASSERT_EQ(menu.run.lines.size(), 3u);
        EXPECT_EQ(menu.run.lines[2], "32 16 16") << "palette entry 5 back at its start-up colour";
        EXPECT_NE(menu.run.messages.find("P L E A S E    W A I T"), std::string::npos);
        fs::remove_all(folder);
    }
}

TEST(PrintMenu, AFailingPrintCommandKeepsTheFileAndSaysSo) {
    // The first command starts and reports failure; the second cannot be started at all. Both must
    // end in the same message, with the dump still there.
    for (const std::string command : {"/bin/false", "/no/such/printer/program"}) {
        const fs::path folder = fresh_folder("failing");
        const MenuRun menu = run_menu(folder, "key F5\nkey F6\n" + std::string(kYes), "CO60.DAT", false, command);
        ASSERT_EQ(menu.run.status, 0) << command;
        EXPECT_TRUE(fs::exists(folder / "CO60.E01")) << command;
        EXPECT_NE(menu.run.messages.find("PRINTING FAILED. FILE CO60.E01 IS KEPT"), std::string::npos) << command;
        fs::remove_all(folder);
    }
}

TEST(PrintMenu, ProgressBoxShowsThePercentage) {
    // Two separate runs, each with a screen of its own, so the digits of one cannot be counted in
    // the other.
    const ChildRun five = headless_test::run_headless("", [](std::ostream&) {
        output::show_dump_progress(headless_test::screen_fonts(), headless_test::kStartLayout, 5);
    });
    const ChildRun fifty = headless_test::run_headless("", [](std::ostream&) {
        output::show_dump_progress(headless_test::screen_fonts(), headless_test::kStartLayout, 50);
    });
    ASSERT_EQ(five.status, 0);
    ASSERT_EQ(fifty.status, 0);
    // A point near the lower left corner of the panel, clear of the text that starts at x = 561.
    EXPECT_EQ(five.pixel(558, 466), kLightBlue) << "the panel from (555, 453) to (591, 469)";
    // Characters are 8 pixels wide from x = 561, so cell 0 covers 561 to 568, cell 1 covers 569 to
    // 576 and cell 2 covers 577 to 584. Counting white pixels alone leaves out the panel behind
    // them.
    auto white_in_cell = [](const ChildRun& run, int cell) {
        int white = 0;
        for (int y = 456; y < 469; ++y)
            for (int x = 561 + 8 * cell; x < 569 + 8 * cell; ++x) white += run.pixel(x, y) == kWhite;
        return white;
    };
    EXPECT_EQ(white_in_cell(five, 0), 0) << "a blank before the single digit";
    EXPECT_GT(white_in_cell(five, 1), 0);
    EXPECT_GT(white_in_cell(five, 2), 0) << "the % sign";
    EXPECT_GT(white_in_cell(fifty, 0), 0);
    EXPECT_GT(white_in_cell(fifty, 1), 0);
}

// A spectrum plotted as the display pass draws it.
void plot_spectrum(Records& records) {
    // A level of 50 with two bell-shaped peaks, 1200 high at channel 300 and 600 high at 700.
    // Channel 300 gets 1250, and channel 308, where a = 1, gets 491 from 50 + 441.5. The largest
    // value stays below the 1400 at the top of the plot.
    for (int ch = 1; ch <= 1024; ++ch) {
        const double a = (ch - 300) / 8.0, b = (ch - 700) / 10.0;
        records.spectra.work.counts[ch] =
            static_cast<std::int32_t>(50 + 1200 * std::exp(-a * a) + 600 * std::exp(-b * b));
    }
    const display::DrawingSurface surface(records.page);
    // Frame and curve are given the same box, channels 1 to 1024 and counts 0 to 1400; if one
    // changed alone, the curve would no longer match its axes.
    draw_plot_frame(headless_test::screen_fonts(), surface, records.display,
                    {{80, 590, 60, 420}, 1, 1024, 0, 1400, 1, {0.0f, 1.5f, 0.0f}});
    draw_spectrum_curve(records, surface, {{80, 590, 60, 420}, 1, 1024, 0, 1400, 1, {}}, 14);
}

TEST(ScreenDumpFiles, EachDumpOfAPlottedSpectrumReadsBackAsTheScreen) {
    const fs::path folder = fresh_folder("plotted");
    const ChildRun run = headless_test::run_headless("", [&](std::ostream&) {
        auto records = std::make_unique<Records>();
        headless_test::start_display(records->display);
        plot_spectrum(*records);
        // The same box that the print menu draws, so the dumps are written while the screen
        // changes at its lower right, as in real use.
        const auto progress = [](int percent) {
            output::show_dump_progress(headless_test::screen_fonts(), headless_test::kStartLayout, percent);
        };
        // The four dumps are taken one after another from one plotted screen, and the screen at
        // the end of the run serves as the reference for them.
        files::write_screen_dump(files::DumpPrinter::epson, folder / "PLOT.E01", progress);
        files::write_screen_dump(files::DumpPrinter::laser, folder / "PLOT.H01", progress);
        files::write_screen_dump(files::DumpPrinter::inkjet_cmy, folder / "PLOT.H02", progress);
        files::write_screen_dump(files::DumpPrinter::inkjet_kcmy, folder / "PLOT.H03", progress);
    });
    ASSERT_EQ(run.status, 0);
    // The decoders work on unsigned bytes, while a file is read as characters.
    auto bytes = [&](const std::string& name) {
        const std::string text = read_all(folder / name);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    int inked = 0;
    // The flag picks the decoder and tells the comparison which printer's layout to expect.
    for (const auto& [name, epson] : {std::pair{std::string("PLOT.E01"), true}, std::pair{std::string("PLOT.H01"), false}}) {
        const auto file = bytes(name);
        const auto dots = epson ? dump_decode::read_epson(file) : dump_decode::read_laser(file);
        ASSERT_TRUE(dots.has_value()) << name;
        const auto colour_at = [&run](int x, int y) { return run.pixel(x, y); };
        EXPECT_EQ(dump_decode::black_and_white_differences(colour_at, *dots, epson), 0) << name;
        inked += static_cast<int>(std::count(dots->dot.begin(), dots->dot.end(), 1));
    }
    // Without this a blank screen dumped as a blank page would pass as well, since the two would
    // agree.
    EXPECT_GT(inked, 2000) << "frame, labels and curve";
    // The number beside each name is its count of colour planes: 3 for inkjet_cmy and 4 for
    // inkjet_kcmy.
    for (const auto& [name, planes] : {std::pair{std::string("PLOT.H02"), 3}, std::pair{std::string("PLOT.H03"), 4}}) {
        const auto dots = dump_decode::read_inkjet(bytes(name), planes);
        ASSERT_TRUE(dots.has_value()) << name;
        // Mismatches are added up and checked once; a check for each dot could report hundreds of
        // thousands of failures.
        int wrong = 0;
        // The rows end at 447, above the percentage box, which begins at row 453 and is redrawn
        // while the dumps are written.
        for (int y = 41; y <= 447; ++y)
            for (int x = 1; x < 640; ++x)
                for (int p = 0; p < planes; ++p)
                    for (int r = 0; r < 2; ++r)
                        wrong += dots->at(x, y, p, r) != dump_decode::expected_dots(run.pixel(x, y), p, r, planes);
        EXPECT_EQ(wrong, 0) << name;
    }
    fs::remove_all(folder);
}

}  // namespace
