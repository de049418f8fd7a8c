#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sim_test_support.hpp"

extern char** environ;

// The installed program as the batch file starts it: no arguments, the
// keyboard on standard input, its status seen by the caller.
namespace {

namespace fs = std::filesystem;
using sim_test::ParamsFile;
using sim_test::ScratchFolder;

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs simulate in `folder` on the virtual clock; a caller's KORLAN_ settings stay out.
ProgramRun run_program(const ScratchFolder& folder, const std::string& keyboard, const std::string& clock) {
    const ScratchFolder io;
    io.write("keyboard", keyboard);
    const std::string input = (io.path() / "keyboard").string();
    const std::string output = (io.path() / "output").string();

    std::vector<std::string> environment = {"KORLAN_CLOCK=" + clock, "KORLAN_DOS_DIR=" + folder.dos().string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("KORLAN_", 0) != 0) environment.push_back(text);
    }
    std::vector<char*> envp;
    for (auto& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = SIMULATE_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) return run;
    int wait_status = 0;
    if (::waitpid(child, &wait_status, 0) == child && WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
    run.output = io.read("output");
    return run;
}

TEST(SimulateProgram, ExitStatusAfterARunAndAfterAFatalMessage) {
    ParamsFile calibrated;
    calibrated.photons = "10000";
    ParamsFile readjusted = calibrated;
    readjusted.b = "12";  // its 3-second pause runs on the virtual clock, across midnight
    const struct {
        const char* title;
        std::string params;  // empty: no PARAMS.DAT
        bool intensities;
        bool succeeds;
        std::string output_end;
    } cases[] = {
        {"a run", calibrated.text(), true, true, " PRESS ANY KEY TO VIEW THE SPECTUM "},
        {"a run with the calibration warning", readjusted.text(), true, true, " PRESS ANY KEY TO VIEW THE SPECTUM "},
        {"no parameter file", "", true, false, " WRONG INPUT DATA !!!\n"},
        {"no intensity file", calibrated.text(), false, false, " FILE INTENS.DAT MISSING. PROGRAM TERMINATED\n"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        if (!c.params.empty()) folder.write("PARAMS.DAT", c.params);
        if (c.intensities) folder.write("INTENS.DAT", sim_test::kTestIntensities);
        const ProgramRun run = run_program(folder, "1\n\n", "2026-12-31 23:59:58");
        if (c.succeeds) {
            EXPECT_EQ(run.status, 0) << c.title << '\n' << run.output;
        } else {
            EXPECT_GT(run.status, 0) << c.title << '\n' << run.output;
        }
        ASSERT_GE(run.output.size(), c.output_end.size()) << c.title;
        EXPECT_EQ(run.output.substr(run.output.size() - c.output_end.size()), c.output_end) << c.title;
        EXPECT_EQ(fs::exists(folder.path() / "SPECTRA" / "TEST.STH"), c.succeeds) << c.title;
    }
}

}  // namespace
