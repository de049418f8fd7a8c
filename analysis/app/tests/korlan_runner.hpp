#pragma once
// Runs the korlan binary headless in a folder with an input script, and
// collects its exit status, standard output and final snapshot.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/png_reader.hpp"

extern char** environ;

namespace korlan_test {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
    fs::path snapshot;
    platform::png_test::IndexedImage image() const { return platform::png_test::read_indexed_png(snapshot.string()); }
};

// The build tree's data folder, with the fonts and the emblem, beside the
// folder of the korlan binary.
inline fs::path build_data_folder() {
    return fs::path(KORLAN_BINARY).parent_path().parent_path() / "share" / "korlan";
}

struct RunOptions {
    std::string script;
    fs::path data_folder = build_data_folder();  // KORLAN_DOS_DIR and KORLAN_HOME
    bool no_mouse = false;
};

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs korlan with `folder` as its current folder.
inline RunResult run_korlan(const fs::path& folder, const RunOptions& options) {
    const fs::path script = folder / "input.script";
    const fs::path output = folder / "stdout.txt";
    RunResult result;
    result.snapshot = folder / "final.png";
    std::ofstream(script) << options.script;

    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("KORLAN_", 0) == 0 && entry.rfind("KORLAN_TEST_", 0) != 0) continue;
        env_strings.push_back(entry);
    }
    env_strings.push_back("KORLAN_SCRIPT=" + script.string());
    env_strings.push_back("KORLAN_SNAPSHOT=" + result.snapshot.string());
    env_strings.push_back("KORLAN_MESSAGE_LOG=" + (folder / "messages.log").string());
    env_strings.push_back("KORLAN_DOS_DIR=" + options.data_folder.string());
    env_strings.push_back("KORLAN_HOME=" + options.data_folder.string());
    if (options.no_mouse) env_strings.push_back("KORLAN_NO_MOUSE=1");
    std::vector<char*> envp;
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::string binary = KORLAN_BINARY;
    char* argv[] = {binary.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    result.output = read_file(output);
    return result;
}

}  // namespace korlan_test
