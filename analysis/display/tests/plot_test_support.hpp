#pragma once
// Shared set-up of the plot tests: the start-up screen layout, a clean
// framebuffer and a PostScript file to mirror into.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/tests/reset_screen_size.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"
#include "platform/screen.hpp"

namespace plot_test {

inline void start_screen_state() {
    reset_screen_size();
    screen_size = {640, 480};
    platform::set_video_mode();
}

// The screen and the display's start-up layout and values of the curve and the titles.
inline void start_screen_state(state::DisplayRecords& display) {
    start_screen_state();
    display.layout = {16, 19, 27, 611};
    display.dot_size = 12;
    display.plot_mode = 1;
    display.counts_title_x = -50;
}

inline std::filesystem::path temp_file(const std::string& name) {
    // The process id keeps test processes that run side by side out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("korlan_plot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

inline std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The body records written between the prolog and the trailer.
inline std::vector<std::string> body_records(const std::string& file) {
    std::vector<std::string> records;
    std::istringstream in(file);
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The push stands between the two marker tests, so neither the closing line nor the first
        // "1 setlinewidth" is collected; a later "1 setlinewidth" in the body is.
        if (line == " } def") break;
        if (body) records.push_back(line);
        if (line == "1 setlinewidth") body = true;
    }
    if (!records.empty() && records.back().empty()) records.pop_back();
    return records;
}

inline int pixel(int x, int y) { return platform::get_pixel(x, y); }

}  // namespace plot_test
