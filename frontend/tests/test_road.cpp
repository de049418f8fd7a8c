// The road from the dialog to a spectrum: the front end's files and our run.sh
// drive the real simulate; a recording stand-in takes korlan's place.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "frontend/core/dialog_defaults.hpp"
#include "frontend/core/ok_checks.hpp"
#include "frontend/core/params_file.hpp"
#include "frontend/core/work_folder.hpp"
#include "platform/tests/temp_folder.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

#ifdef KORLAN_SIMULATE_PROGRAM
const char* const kSimulate = KORLAN_SIMULATE_PROGRAM;
#else
const char* const kSimulate = nullptr;
#endif

// Stands in for korlan: records the folder it runs in and the hand-over file.
const char* const kRecordingKorlan =
    "#!/bin/sh\n"
    "pwd > korlan_ran.txt\n"
    "cat params.dat >> korlan_ran.txt\n";

struct RunResult {
    int exit_status = -1;
    std::string output;
};

// /bin/sh with the given arguments and extra environment, output into a file;
// killed when it has not finished within the limit.
RunResult run_shell(const std::vector<std::string>& arguments, const std::vector<std::string>& settings,
                    const fs::path& log) {
    std::vector<std::string> texts = {"sh"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const auto& setting : settings) replaced = replaced || setting.rfind(name, 0) == 0;
        if (!replaced) environment.push_back(text);
    }
    std::vector<char*> envp;
    for (auto& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    RunResult result;
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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

    // What the dialog writes for the Ge defaults and the given isotope.
    void write_params(const char* isotope) {
        const frontend::NumberFormat point{"."};
        frontend::SimulationInputs inputs = frontend::initial_inputs(point);
        inputs.outfile = "ROAD.STH";
        inputs.photons = "20000";
        inputs.isotopes[0] = isotope;
        inputs.ratios[0] = "100";
        const auto checked = frontend::check_simulation_inputs(inputs, point);
        ASSERT_EQ(checked.error, "");
        ASSERT_EQ(frontend::write_params_file(work, checked.lines), "");
    }

    RunResult run_script() {
        return run_shell({fs::path(KORLAN_FRONTEND_FIXTURES "/answer_prompts.sh").string(), (work / "run.sh").string()},
                         {"SIMULATE=" + std::string(kSimulate), "KORLAN=" + (root.path() / "korlan").string(),
                          "KORLAN_DOS_DIR=" KORLAN_BUILD_DATA_DIR},
                         root.path() / "run.log");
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
    // Once korlan loads the spectrum that params.dat names in a headless run,
    // run the real program here in place of the stand-in.
    const std::string record = read_file(work / "SPECTRA" / "korlan_ran.txt");
    EXPECT_EQ(record, (work / "SPECTRA").string() + "\nROAD.STH\r\n");
    EXPECT_TRUE(fs::exists(work / "params.dat"));  // the front end's file stays as written
}

TEST_F(Road, AFailedSimulationDoesNotStartKorlan) {
    write_params("Xx999");  // not in INTENS.DAT
    const RunResult run = run_script();
    EXPECT_NE(run.exit_status, 0) << run.output;
    EXPECT_FALSE(fs::exists(work / "SPECTRA" / "korlan_ran.txt"));
}

}  // namespace
