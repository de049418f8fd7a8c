// Without a terminal window the script cannot be answered: run.sh then runs
// simulate with no input (factor 1, no final wait), writes its console into
// run.log in the work folder and starts korlan as before.
#include <gtest/gtest.h>

#include "frontend/core/script_launch.hpp"
#include "frontend/core/work_folder.hpp"
#include "frontend/tests/road_params.hpp"
#include "platform/tests/child_process.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
namespace process = platform::process_test;

using frontend::testing::kSimulate;

void write_params(const fs::path& folder) { frontend::testing::write_road_params(folder, "Co60"); }

// Takes its settings by value, so the caller's copy stays as it was, and adds what the scripted
// run and the direct run share: the data folder, the time limit and the input file. Sharing them
// here keeps the two spectra comparable.
process::ChildResult run(process::ChildRun run, const fs::path& input) {
    run.caller_korlan = process::CallerKorlanSettings::only_test_settings;
    run.settings.emplace_back("KORLAN_DOS_DIR", KORLAN_BUILD_DATA_DIR);
    run.input = input;
    run.limit = std::chrono::seconds(120);
    return process::run_program(run);
}

TEST(RoadWithoutTerminal, RunsWithoutInputAndLogsTheSimulatorsConsole) {
    if (!kSimulate) GTEST_SKIP() << "the simulate program is not part of this build";
    testing_support::TempFolder root;
    const fs::path work = root.path() / "work";
    ASSERT_EQ(frontend::prepare_work_folder(work, KORLAN_BUILD_DATA_DIR), "");
    write_params(work);
    root.write("korlan", "#!/bin/sh\npwd > korlan_ran.txt\ncat params.dat >> korlan_ran.txt\n");
    fs::permissions(root.path() / "korlan", fs::perms::owner_all);
    // Answers on the standard input must not be taken: factor 100 would give another spectrum.
    root.write("answers", "100\n\n");

    // No terminal and no programs folder are given, so the two programs reach the script through
    // the settings below.
    const frontend::LaunchCommand command =
        frontend::script_launch_command(work / "run.sh", work, std::nullopt, "");
    process::ChildRun script;
    script.program = command.program;
    // The argument list starts with the program's own name, as argv[0]; the command's arguments
    // follow it.
    script.arguments = {command.program};
    script.arguments.insert(script.arguments.end(), command.arguments.begin(), command.arguments.end());
    script.folder = command.working_folder;
    script.settings = {{"KORLAN_SIMULATE_PROGRAM", kSimulate},
                       {"KORLAN_ANALYSIS_PROGRAM", (root.path() / "korlan").string()}};
    script.output = root.path() / "script.out";
    // Error messages join the output, so a failed exit status below is reported together with
    // them.
    script.errors_into_output = true;
    const process::ChildResult result = run(script, root.path() / "answers");
    ASSERT_FALSE(result.timed_out);
    ASSERT_EQ(result.exit_status, 0) << result.output;

    // The console is in the work folder's log, prompts and all.
    const std::string log = root.read("work/run.log");
    EXPECT_NE(log.find(" SPECTRUM RANGE: 4096 Channels\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" ENTER MULTIPLICATION FACTOR : "), std::string::npos) << log;
    EXPECT_NE(log.find(" PRESS ANY KEY TO VIEW THE SPECTUM "), std::string::npos) << log;
    // The simulator's console must go to the log instead of the script's own output, not to both.
    EXPECT_EQ(result.output.find("SPECTRUM RANGE"), std::string::npos) << result.output;
    // The first line is the folder printed by pwd, the second the whole of params.dat, which by
    // then holds just the spectrum's name.
    EXPECT_EQ(root.read("work/SPECTRA/korlan_ran.txt"), (work / "SPECTRA").string() + "\nROAD.STH\r\n");

    // The spectrum is the one of factor 1.
    const fs::path alone = root.path() / "alone";
    fs::create_directories(alone);
    write_params(alone);
    root.write("one", "1\n\n");
    // The reference run starts the simulator directly, without the script, and answers its
    // prompts: 1 for the factor and an empty line for the final wait.
    process::ChildRun simulate;
    simulate.arguments = {kSimulate};
    simulate.folder = alone;
    simulate.output = root.path() / "alone.out";
    ASSERT_EQ(run(simulate, root.path() / "one").exit_status, 0);
    // Whole files are compared, which relies on the simulator giving the same bytes for the same
    // inputs and factor.
    EXPECT_EQ(root.read("work/SPECTRA/ROAD.STH"), root.read("alone/SPECTRA/ROAD.STH"));
}

}  // namespace
