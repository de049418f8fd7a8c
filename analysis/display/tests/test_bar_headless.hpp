#pragma once
// Runs a piece of the program's screen code in a child process with a
// headless session fed by an input script, so routines that wait for clicks
// and keys can be called directly. The child reports through lines of text,
// the final screen and the message log; a child whose script runs out ends
// with status 3.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/command_reader.hpp"
#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/data_files.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"
#include "platform/screen.hpp"
#include "platform/session.hpp"
#include "platform/tests/png_reader.hpp"

namespace headless_test {

namespace fs = std::filesystem;

struct ChildRun {
    int status = -1;
    std::vector<std::string> lines;  // what the body wrote, one report a line
    std::string messages;            // the message log
    platform::png_test::IndexedImage screen;
    int pixel(int x, int y) const { return screen.index_at(x, y); }
};

// The build tree's data folder (fonts, X-ray table); the program lies in <build>/analysis.
inline fs::path build_data_folder() {
    if (const char* build = std::getenv("KORLAN_TEST_BUILD_DIR"); build != nullptr && *build != '\0')
        return fs::path(build) / "share" / "korlan";
    return fs::path(KORLAN_BINARY).parent_path().parent_path() / "share" / "korlan";
}

// The program's data and home folders both at the build tree's data folder.
inline void use_build_data_folder() {
    ::setenv("KORLAN_DOS_DIR", build_data_folder().c_str(), 1);
    ::setenv("KORLAN_HOME", build_data_folder().c_str(), 1);
}

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fonts of the screen's texts, read by prepare_screen: in the child of a
// headless run, so every run reads them afresh.
inline state::GlyphFonts& screen_fonts() {
    static state::GlyphFonts fonts;
    return fonts;
}

// Fresh records whose fonts are those prepare_screen read.
inline std::unique_ptr<state::Records> records_with_screen_fonts() {
    auto records = std::make_unique<state::Records>();
    records->fonts = screen_fonts();
    return records;
}

// The screen and records as START ANALYSIS leaves them for the bar and the reader.
inline void prepare_screen() {
    reset_screen_size();
    screen_size = ScreenSize{640, 480};
    platform::set_video_mode();
    files::load_glyph_fonts(screen_fonts());
    mouse_state = MouseState{};
    mouse_state.present = true;
}

// The screen layout as the program top sets it.
inline constexpr state::ScreenLayout kStartLayout{16, 19, 27, 611};

// That layout, and the value cells as START ANALYSIS sets them.
inline void start_display(state::DisplayRecords& display) {
    display.layout = kStartLayout;
    const std::int16_t start_values[] = {1, 1, 1, 1, 5, 11, 1};
    for (int i = 1; i <= state::kSpinnerCount; ++i) display.spinners.value[i] = start_values[i - 1];
}

inline ChildRun run_headless(const std::string& script, const std::function<void(std::ostream&)>& body) {
    static int run_number = 0;
    const fs::path folder = fs::temp_directory_path() /
                            ("korlan_headless_" + std::to_string(::getpid()) + "_" + std::to_string(++run_number));
    fs::create_directories(folder);
    std::ofstream(folder / "input.script") << script;
    ChildRun result;

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("KORLAN_SCRIPT", (folder / "input.script").c_str(), 1);
        ::setenv("KORLAN_MESSAGE_LOG", (folder / "messages.log").c_str(), 1);
        use_build_data_folder();
        ::unsetenv("KORLAN_SNAPSHOT");
        if (!platform::start_session()) ::_exit(2);
        prepare_screen();
        std::ofstream out(folder / "report.txt");
        body(out);
        out.close();
        platform::write_snapshot((folder / "screen.png").string());
        ::_exit(0);
    }
    int wait_status = 0;
    ::waitpid(pid, &wait_status, 0);
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    std::istringstream report(slurp(folder / "report.txt"));
    for (std::string line; std::getline(report, line);) result.lines.push_back(line);
    result.messages = slurp(folder / "messages.log");
    if (fs::exists(folder / "screen.png")) result.screen = platform::png_test::read_indexed_png((folder / "screen.png").string());
    fs::remove_all(folder);
    return result;
}

}  // namespace headless_test
