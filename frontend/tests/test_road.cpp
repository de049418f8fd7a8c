// The road from the dialog to the analysis: the front end's files and our
// run.sh drive the real simulate and then the real korlan, run headless; a
// recording stand-in for korlan shows the hand-over file itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "frontend/core/work_folder.hpp"
#include "frontend/tests/road_params.hpp"
#include "platform/tests/child_process.hpp"
#include "platform/tests/png_reader.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRed = 4, kCurve = 11, kWhite = 15;

using frontend::testing::kSimulate;

#ifdef KORLAN_ANALYSIS_PROGRAM
const char* const kKorlan = KORLAN_ANALYSIS_PROGRAM;
#else
const char* const kKorlan = nullptr;
#endif

// Stands in for korlan: records the folder it runs in and the hand-over file.
const char* const kRecordingKorlan =
    "#!/bin/sh\n"
    "pwd > korlan_ran.txt\n"
    "cat params.dat >> korlan_ran.txt\n";

using RunResult = platform::process_test::ChildResult;

// /bin/sh with the given arguments and extra environment, on the caller's
// standard input, output into a file; killed when it has not finished within the limit.
RunResult run_shell(const std::vector<std::string>& arguments, const platform::process_test::Environment& settings,
                    const fs::path& log) {
    platform::process_test::ChildRun run;
    run.program = "/bin/sh";
    run.arguments = {"sh"};
    run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
    run.settings = settings;
    // A headless script or clock of the caller's must not reach korlan.
    run.caller_korlan = platform::process_test::CallerKorlanSettings::only_test_settings;
    run.input.clear();
    run.output = log;
    run.errors_into_output = true;
    run.limit = std::chrono::seconds(180);
    return platform::process_test::run_program(run);
}

int count_colour(const platform::png_test::IndexedImage& image, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += image.index_at(x, y) == colour;
    return n;
}

std::string read_file(const fs::path& file) { return platform::process_test::read_text_file(file); }

class Road : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kSimulate) GTEST_SKIP() << "the simulate program is not part of this build";
        work = root.path() / "work";
        ASSERT_EQ(frontend::prepare_work_folder(work, KORLAN_BUILD_DATA_DIR), "");
        ASSERT_TRUE(fs::exists(work / "run.sh")) << "run.sh is not in the build's data folder";
        root.write("korlan", kRecordingKorlan);
        fs::permissions(root.path() / "korlan", fs::perms::owner_all);
    }

    // A work folder of another name, set up as the front end does.
    void use_work_folder(const char* name) {
        work = root.path() / name;
        ASSERT_EQ(frontend::prepare_work_folder(work, KORLAN_BUILD_DATA_DIR), "");
    }

    // What the dialog writes for the Ge defaults and the given isotope.
    void write_params(const char* isotope, const char* outfile = "ROAD.STH") {
        frontend::testing::write_road_params(work, isotope, nullptr, outfile);
    }

    // run.sh as the user at the terminal answers it, with the stand-in korlan.
    RunResult run_script() { return run_script_with((root.path() / "korlan").string(), {}); }

    // run.sh ending in the real korlan, headless, driven by the script steps.
    RunResult run_script_with_korlan(const std::string& steps) {
        root.write("korlan.script", steps);
        return run_script_with(kKorlan, {{"KORLAN_SCRIPT", (root.path() / "korlan.script").string()},
                                         {"KORLAN_MESSAGE_LOG", (root.path() / "messages.log").string()},
                                         {"KORLAN_HOME", KORLAN_BUILD_DATA_DIR}});
    }

    RunResult run_script_with(const std::string& korlan, platform::process_test::Environment settings) {
        settings.emplace_back("KORLAN_SIMULATE_PROGRAM", kSimulate);
        settings.emplace_back("KORLAN_ANALYSIS_PROGRAM", korlan);
        settings.emplace_back("KORLAN_DOS_DIR", KORLAN_BUILD_DATA_DIR);
        return run_shell({fs::path(KORLAN_FRONTEND_FIXTURES "/answer_prompts.sh").string(), (work / "run.sh").string()},
                         settings, root.path() / "run.log");
    }

    testing_support::TempFolder root;
    fs::path work;
};

TEST_F(Road, TheNewSpectrumAppearsInSpectraAndIsHandedToKorlan) {
    write_params("Co60");
    const RunResult run = run_script();
    ASSERT_EQ(run.exit_status, 0) << run.output;

    const std::string spectrum = read_file(work / "SPECTRA" / "ROAD.STH");
    ASSERT_FALSE(spectrum.empty()) << run.output;
    std::istringstream first_line(spectrum);
    int channels = 0;
    first_line >> channels;
    EXPECT_EQ(channels, 4096);

    // korlan ran in SPECTRA/ with a params.dat naming the spectrum.
    const std::string record = read_file(work / "SPECTRA" / "korlan_ran.txt");
    EXPECT_EQ(record, (work / "SPECTRA").string() + "\nROAD.STH\r\n");
    EXPECT_TRUE(fs::exists(work / "params.dat"));  // the front end's file stays as written
}

TEST_F(Road, AWorkFolderWithBlanksInItsNameServes) {
    use_work_folder("my work folder");
    write_params("Co60");
    const RunResult run = run_script();
    ASSERT_EQ(run.exit_status, 0) << run.output;
    EXPECT_FALSE(read_file(work / "SPECTRA" / "ROAD.STH").empty());
    EXPECT_EQ(read_file(work / "SPECTRA" / "korlan_ran.txt"), (work / "SPECTRA").string() + "\nROAD.STH\r\n");
}

TEST_F(Road, ASpectrumNamedLikeTheHandOverFileIsRefusedBeforeTheSimulation) {
    for (const char* name : {"params.dat", "PARAMS.DAT  "}) {
        write_params("Co60", name);
        const RunResult run = run_script();
        EXPECT_NE(run.exit_status, 0) << run.output;
        EXPECT_NE(run.output.find("THE SPECTRUM CANNOT BE NAMED"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("SPECTRUM RANGE"), std::string::npos) << "simulate did not start";
        EXPECT_TRUE(fs::is_empty(work / "SPECTRA")) << name;
    }
}

TEST_F(Road, AFailedSimulationDoesNotStartKorlan) {
    write_params("Xx999");  // not in INTENS.DAT
    const RunResult run = run_script();
    EXPECT_NE(run.exit_status, 0) << run.output;
    EXPECT_FALSE(fs::exists(work / "SPECTRA" / "korlan_ran.txt"));
}

TEST_F(Road, KorlanEndingInAFaultGivesTheScriptItsStatus) {
    root.write("korlan", std::string(kRecordingKorlan) + "exit 6\n");  // as after an unreadable spectrum
    write_params("Co60");
    const RunResult run = run_script();
    EXPECT_EQ(run.exit_status, 6) << run.output;
    EXPECT_TRUE(fs::exists(work / "SPECTRA" / "korlan_ran.txt"));
}

TEST_F(Road, KorlanLoadsTheNewSpectrumAndStartsTheAnalysisOnIt) {
    if (!kKorlan) GTEST_SKIP() << "the korlan program is not part of this build";
    write_params("Co60");
    // Snapshots are written into korlan's folder.
    const RunResult run = run_script_with_korlan(
        "snapshot panel.png\n"
        "click 250 15\n"  // START ANALYSIS
        "snapshot analysis.png\n"
        "click 575 28\n"    // QUIT
        "click 573 461\n");  // YES
    ASSERT_EQ(run.exit_status, 0) << run.output;
    EXPECT_NE(read_file(root.path() / "messages.log").find("ARE YOU SURE YOU WANT TO QUIT? (Y/N)"), std::string::npos);
    EXPECT_FALSE(fs::exists(work / "SPECTRA" / "params.dat")) << "korlan takes the hand-over file";
    EXPECT_FALSE(fs::exists(work / "SPECTRA" / "TEMPL"));
    EXPECT_TRUE(fs::exists(work / "params.dat"));
    EXPECT_TRUE(fs::exists(work / "SPECTRA" / "ROAD.STH"));

    // The panel shows the handed-over name in slot 1 with its 4096 channels,
    // the progress bar full, and nothing in slot 2.
    const auto panel = platform::png_test::read_indexed_png((work / "SPECTRA" / "panel.png").string());
    ASSERT_TRUE(panel.ok);
    EXPECT_GT(count_colour(panel, kWhite, 207, 115, 306, 129), 20) << "the name in slot 1";
    EXPECT_GT(count_colour(panel, kWhite, 553, 115, 584, 129), 20) << "its channel count";
    EXPECT_EQ(panel.index_at(536, 121), kRed) << "the whole file was read";
    EXPECT_EQ(count_colour(panel, kWhite, 207, 147, 306, 161), 0) << "slot 2 stays empty";
    EXPECT_EQ(read_file(root.path() / "messages.log").find("THIS FILE DOES NOT EXIST"), std::string::npos);

    // START ANALYSIS plots it: its name as the title, and the curve rising to
    // its two tall peaks at the channels of the Co-60 lines (1 keV a channel;
    // the frame's x 68 to 579 spans channels 1 to 4096).
    const auto plot = platform::png_test::read_indexed_png((work / "SPECTRA" / "analysis.png").string());
    ASSERT_TRUE(plot.ok);
    EXPECT_GT(count_colour(plot, kWhite, 490, 60, 570, 80), 20) << "the title";
    std::vector<int> tall_columns;
    for (int x = 69; x < 579; ++x) {
        if (count_colour(plot, kCurve, x, 58, x, 150) > 0) tall_columns.push_back(x);
    }
    ASSERT_FALSE(tall_columns.empty());
    const auto column_of = [](double channel) { return 68.0 + (579 - 68) * (channel - 1) / 4095; };
    for (const int x : tall_columns) {
        SCOPED_TRACE(x);
        const bool at_a_line = std::abs(x - column_of(1173.2)) < 3 || std::abs(x - column_of(1332.5)) < 3;
        EXPECT_TRUE(at_a_line);
    }
    EXPECT_LT(tall_columns.front(), column_of(1250));
    EXPECT_GT(tall_columns.back(), column_of(1250));
}

}  // namespace
