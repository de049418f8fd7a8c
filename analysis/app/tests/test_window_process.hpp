#pragma once
// Programs started by the window tests (the X server, korlan, the X tools):
// argv and environment given as lists, never a shell line; a program still
// running when its owner goes is killed and reaped, so no test leaves one behind.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace window_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Settings replace or add to the test's own environment; KORLAN_* settings of
// the caller and the given names are left out, so only ours reach the program.
struct Environment {
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> removed;

    std::vector<std::string> entries() const {
        std::vector<std::string> result;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            bool drop = name.rfind("KORLAN_", 0) == 0;
            for (const auto& gone : removed) drop = drop || name == gone;
            for (const auto& setting : settings) drop = drop || name == setting.first;
            if (!drop) result.push_back(text);
        }
        for (const auto& [name, value] : settings) result.push_back(name + "=" + value);
        return result;
    }
};

inline std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Launch {
    std::vector<std::string> argv;  // argv[0] is the program's full path
    Environment environment;
    fs::path folder;                // current folder of the program
    fs::path output;                // standard output, or /dev/null when empty
    fs::path errors;                // standard error, or /dev/null when empty
    int closed_fd = -1;             // one inherited descriptor closed in the program
};

class Process {
public:
    Process() = default;
    explicit Process(const Launch& launch) {
        std::vector<std::string> arguments = launch.argv;
        std::vector<std::string> environment = launch.environment.entries();
        std::vector<char*> argv = c_strings(arguments);
        std::vector<char*> envp = c_strings(environment);
        const std::string out = launch.output.empty() ? "/dev/null" : launch.output.string();
        const std::string err = launch.errors.empty() ? "/dev/null" : launch.errors.string();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (launch.closed_fd >= 0) posix_spawn_file_actions_addclose(&actions, launch.closed_fd);
        if (!launch.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() { stop(SIGKILL); }
    Process(Process&& other) noexcept { *this = std::move(other); }
    Process& operator=(Process&& other) noexcept {
        if (this != &other) {
            stop(SIGKILL);
            pid_ = std::exchange(other.pid_, -1);
            status_ = other.status_;
        }
        return *this;
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0 || status_.has_value(); }
    bool running() {
        poll();
        return pid_ > 0;
    }

    // The exit status once the program has ended within `limit` (-1 after a
    // signal); nothing while it still runs.
    std::optional<int> wait(milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            poll();
            if (pid_ <= 0 || Clock::now() >= deadline) return status_;
            std::this_thread::sleep_for(milliseconds(10));
        }
    }

    // Ends the program with `signal` and reaps it.
    void stop(int signal) {
        if (pid_ <= 0) return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        record(status);
    }

private:
    void poll() {
        if (pid_ <= 0) return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) record(status);
    }
    void record(int status) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct ToolResult {
    bool finished = false;
    int status = -1;
    std::string output;
    bool ok() const { return finished && status == 0; }
};

// Runs a short-lived program to its end; one that hangs is killed at `limit`.
inline ToolResult run_tool(Launch launch, const fs::path& output, milliseconds limit) {
    launch.output = output;
    Process process(launch);
    ToolResult result;
    const std::optional<int> status = process.wait(limit);
    result.finished = status.has_value();
    result.status = status.value_or(-1);
    result.output = read_file(output);
    return result;
}

}  // namespace window_test
