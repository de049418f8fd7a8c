// The probe opens a real window on an X server started for this test, draws,
// presents and ends. Skipped where no Xvfb is installed.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/tests/child_process.hpp"

namespace {

namespace fs = std::filesystem;

std::string find_xvfb() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const fs::path candidate = fs::path(folder) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// An X server on a display number it picks itself; it tells the number once it
// accepts connections.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& program) {
        int ready[2];
        if (pipe(ready) != 0) return;
        const std::string fd_text = std::to_string(ready[1]);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            execl(program.c_str(), program.c_str(), "-displayfd", fd_text.c_str(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        if (pid_ > 0) display_ = read_display(ready[0]);
        close(ready[0]);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    static std::string read_display(int fd) {
        std::string number;
        pollfd waiting{fd, POLLIN, 0};
        while (poll(&waiting, 1, 20000) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1 || c == '\n') break;
            number.push_back(c);
        }
        return number.empty() ? std::string() : ":" + number;
    }
    pid_t pid_ = -1;
    std::string display_;
};

TEST(WindowRun, ProbeOpensItsWindowDrawsAndEnds) {
    const std::string xvfb = find_xvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    const VirtualDisplay server(xvfb);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";

    const platform::process_test::TempFolder temp("window-run");
    const fs::path& folder = temp.path();
    // The system's X and D-Bus libraries keep some memory to the end; not ours to check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    const auto result = platform::process_test::run_child(
        KORLAN_PROBE_PATH, folder,
        {{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"KORLAN_PROBE_AUTOQUIT", "1"},
         {"KORLAN_MESSAGE_LOG", "messages.log"}, {"ASAN_OPTIONS", asan_options}},
        {"WAYLAND_DISPLAY"});
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0) << result.error_output;
    EXPECT_EQ(platform::process_test::read_text_file(folder / "messages.log"), "backend window\npresented\n");
}

}  // namespace
