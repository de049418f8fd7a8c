#pragma once
// Runs a program of the build in a folder of its own with a clean KORLAN_*
// environment, for tests: standard error is kept, and a run that does not end
// within the time limit is killed, so a test never hangs.
#include <fcntl.h>
#include <signal.h>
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
    int exit_status = -1;  // -1 when it did not exit normally
    std::string error_output;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

inline std::vector<std::string> child_environment(const Environment& settings,
                                                  const std::vector<std::string>& removed) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool drop = name.rfind("KORLAN_", 0) == 0;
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

inline ChildResult run_child(const std::filesystem::path& program, const std::filesystem::path& folder,
                             const Environment& settings, const std::vector<std::string>& removed = {},
                             std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::vector<std::string> arguments = {program.string()};
    std::vector<std::string> environment = child_environment(settings, removed);
    std::vector<char*> argv = c_strings(arguments);
    std::vector<char*> envp = c_strings(environment);
    const std::string folder_text = folder.string();
    const std::string error_file = (folder / "child-stderr.txt").string();

    ChildResult result;
    const pid_t child = fork();
    if (child == 0) {
        const int error_fd = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(folder_text.c_str()) != 0 || error_fd < 0) _exit(126);
        dup2(error_fd, STDERR_FILENO);
        const int null_fd = open("/dev/null", O_RDONLY);
        if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (child < 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!result.timed_out && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    std::ifstream errors(error_file);
    std::ostringstream text;
    text << errors.rdbuf();
    result.error_output = text.str();
    return result;
}

inline std::string read_text_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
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
