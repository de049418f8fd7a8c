#pragma once
// Starts a program of the build (or of the system) for tests: by argument
// vector, in a folder of its choosing, with the caller's KORLAN_* settings
// kept out unless asked for, its standard streams in files, and killed when it
// does not end within the time limit, so a test never hangs.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::process_test {

struct ChildResult {
    bool timed_out = false;
    int exit_status = -1;      // -1 when it did not exit normally or did not start
    std::string output;        // standard output, with standard error when merged
    std::string error_output;  // standard error when kept apart
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Which of the caller's own KORLAN_* settings reach the child.
enum class CallerKorlanSettings { dropped, only_test_settings, kept };

struct ChildRun {
    std::vector<std::string> arguments;  // arguments[0] names the program; looked up on PATH without a '/'
    std::filesystem::path program;       // when the program is not arguments[0]
    std::filesystem::path folder;        // empty: the caller's current folder
    Environment settings;                // added, replacing the caller's of the same name
    std::vector<std::string> removed;    // further names of the caller's left out
    CallerKorlanSettings caller_korlan = CallerKorlanSettings::dropped;
    std::filesystem::path input = "/dev/null";  // empty: the caller's standard input
    std::filesystem::path output;               // empty: the caller's standard output
    std::filesystem::path errors;               // empty: the caller's standard error
    bool errors_into_output = false;            // standard error joins `output`
    std::chrono::seconds limit = std::chrono::seconds(60);
};

inline std::vector<std::string> child_environment(const Environment& settings,
                                                  const std::vector<std::string>& removed,
                                                  CallerKorlanSettings caller_korlan = CallerKorlanSettings::dropped) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool drop = false;
        if (name.rfind("KORLAN_", 0) == 0) {
            drop = caller_korlan == CallerKorlanSettings::dropped ||
                   (caller_korlan == CallerKorlanSettings::only_test_settings && name.rfind("KORLAN_TEST_", 0) != 0);
        }
        for (const auto& gone : removed) drop = drop || name == gone;
        for (const auto& [setting, value] : settings) drop = drop || name == setting;
        if (!drop) entries.push_back(text);
    }
    for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
    return entries;
}

inline std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

inline std::string read_text_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline ChildResult run_program(const ChildRun& run) {
    std::vector<std::string> arguments = run.arguments;
    std::vector<std::string> environment = child_environment(run.settings, run.removed, run.caller_korlan);
    std::vector<char*> argv = c_strings(arguments);
    std::vector<char*> envp = c_strings(environment);
    const std::string program = run.program.empty() ? arguments.at(0) : run.program.string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The files are opened before the change of folder, so relative names are the caller's.
    if (!run.input.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, run.input.c_str(), O_RDONLY, 0);
    const int create = O_WRONLY | O_CREAT | O_TRUNC;
    if (!run.output.empty()) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.output.c_str(), create, 0644);
    if (run.errors_into_output) {
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else if (!run.errors.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.errors.c_str(), create, 0644);
    }
    if (!run.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, run.folder.c_str());
    ChildResult result;
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;

    const auto deadline = std::chrono::steady_clock::now() + run.limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!result.timed_out && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (!run.output.empty()) result.output = read_text_file(run.output);
    if (!run.errors_into_output && !run.errors.empty()) result.error_output = read_text_file(run.errors);
    return result;
}

// A program with no arguments in `folder`; its standard error is kept in the folder.
inline ChildResult run_child(const std::filesystem::path& program, const std::filesystem::path& folder,
                             const Environment& settings, const std::vector<std::string>& removed = {},
                             std::chrono::seconds limit = std::chrono::seconds(60)) {
    ChildRun run;
    run.arguments = {program.string()};
    run.folder = folder;
    run.settings = settings;
    run.removed = removed;
    run.errors = folder / "child-stderr.txt";
    run.limit = limit;
    return run_program(run);
}

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("korlan-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace platform::process_test
