#pragma once
// An X server of the test's own (Xvfb), and the X tools that act for the
// person at the window: xdotool moves, clicks and types, xwd reads back what
// the window shows.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_window_picture.hpp"
#include "test_window_process.hpp"

namespace window_test {

inline std::string find_program(const std::string& name) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const fs::path candidate = fs::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Xvfb on a display number it picks itself (-displayfd), so parallel tests
// never collide; it tells the number once it accepts connections. A start that
// does not answer is tried again.
class VirtualDisplay {
public:
    // 1280 x 1024 makes the window take the whole factor 2, so clicks and
    // pictures go through the scaling.
    VirtualDisplay(const std::string& program, const fs::path& folder) {
        for (int attempt = 1; attempt <= 3 && display_.empty(); ++attempt) start(program, folder, attempt);
    }
    ~VirtualDisplay() { server_.stop(SIGTERM); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }
    // What the server said on its last start.
    const std::string& errors() const { return errors_; }

private:
    void start(const std::string& program, const fs::path& folder, int attempt) {
        int ready[2];
        if (pipe(ready) != 0) return;
        Launch launch;
        launch.argv = {program, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
                       "-nolisten", "tcp"};
        launch.errors = folder / ("xvfb-" + std::to_string(attempt) + ".txt");
        errors_.clear();
        launch.closed_fd = ready[0];
        server_ = Process(launch);
        close(ready[1]);
        std::string number;
        pollfd waiting{ready[0], POLLIN, 0};
        while (poll(&waiting, 1, 20000) > 0) {
            char c = 0;
            if (read(ready[0], &c, 1) != 1 || c == '\n') break;
            number.push_back(c);
        }
        close(ready[0]);
        if (!number.empty() && server_.running()) {
            display_ = ":" + number;
        } else {
            server_.stop(SIGKILL);
            errors_ = read_file(launch.errors);
        }
    }

    Process server_;
    std::string display_;
    std::string errors_;
};

// The X tools on one display; their output files go into `folder`.
class XTools {
public:
    XTools(std::string display, fs::path folder)
        : display_(std::move(display)), folder_(std::move(folder)),
          xdotool_(find_program("xdotool")), xwd_(find_program("xwd")) {}

    bool installed() const { return !xdotool_.empty() && !xwd_.empty(); }

    // The id of the mapped window of that exact name, or empty.
    std::string find_window(const std::string& name) const {
        const ToolResult found = xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"});
        if (!found.ok()) return {};
        return found.output.substr(0, found.output.find('\n'));
    }

    // What the window shows now; not ok while it is not (yet) viewable.
    WindowPicture capture(const std::string& window) const {
        const fs::path file = folder_ / "window.xwd";
        std::error_code ignored;
        fs::remove(file, ignored);
        Launch launch = tool_launch({xwd_, "-id", window, "-silent", "-out", file.string()});
        if (!run_tool(launch, folder_ / "xwd-output.txt", milliseconds(20000)).ok()) return {};
        return read_xwd(read_file(file));
    }

    bool move(const std::string& window, int window_x, int window_y) const {
        return xdotool({"mousemove", "--window", window, std::to_string(window_x), std::to_string(window_y)}).ok();
    }

    // Pressed long enough for a program that polls the buttons between its
    // drawings; the tools act one after the other, so the press lands at the
    // point the move went to.
    bool left_click() const {
        if (!xdotool({"mousedown", "1"}).ok()) return false;
        std::this_thread::sleep_for(milliseconds(150));
        return xdotool({"mouseup", "1"}).ok();
    }

    // To the window under the pointer (the server has no window manager, so
    // the keyboard follows the pointer).
    bool key(const std::string& name) const { return xdotool({"key", name}).ok(); }

private:
    Launch tool_launch(std::vector<std::string> argv) const {
        Launch launch;
        launch.argv = std::move(argv);
        launch.environment.settings = {{"DISPLAY", display_}};
        launch.environment.removed = {"WAYLAND_DISPLAY"};
        launch.folder = folder_;
        launch.errors = folder_ / "x-tool-errors.txt";
        return launch;
    }
    ToolResult xdotool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), xdotool_);
        return run_tool(tool_launch(std::move(arguments)), folder_ / "xdotool-output.txt", milliseconds(20000));
    }

    std::string display_;
    fs::path folder_;
    std::string xdotool_;
    std::string xwd_;
};

// Polls `condition` until it holds or `limit` has passed.
inline bool eventually(const std::function<bool()>& condition, milliseconds limit,
                       milliseconds pause = milliseconds(100)) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace window_test
