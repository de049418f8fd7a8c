#pragma once
// Test helper: renders a PostScript file with Ghostscript (started by
// an argument vector) and reads the page back for probing.
// The page is rendered at 72 dpi on A4, so one pixel is one point; row 0 is
// the top of the page.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/child_process.hpp"

namespace postscript_render {

inline constexpr int kPageWidth = 595;
inline constexpr int kPageHeight = 842;

struct Page {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top down
    // Darkness of a pixel: true when not near white.
    bool inked(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[at] < 160 || rgb[at + 1] < 160 || rgb[at + 2] < 160;
    }
    // The pixel of a page point (PostScript y upwards).
    bool inked_at_point(int px, int py) const { return inked(px, height - 1 - py); }
    // Any inked pixel within `radius` of a page point.
    bool inked_near_point(int px, int py, int radius) const {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (inked_at_point(px + dx, py + dy)) return true;
        return false;
    }
    std::array<std::uint8_t, 3> colour_at_point(int px, int py) const {
        const int y = height - 1 - py;
        const std::size_t at = (static_cast<std::size_t>(y) * width + px) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

struct Result {
    int exit_status = -1;
    std::string log;  // Ghostscript's own output
    Page page;
};

// Ghostscript sees the caller's whole environment.
inline int run(const std::vector<std::string>& args, const std::filesystem::path& log) {
    platform::process_test::ChildRun run;
    run.arguments = args;
    run.caller_korlan = platform::process_test::CallerKorlanSettings::kept;
    run.output = log;
    run.errors_into_output = true;
    run.limit = std::chrono::seconds(120);
    return platform::process_test::run_program(run).exit_status;
}

inline bool read_ppm(const std::filesystem::path& path, Page& page) {
    std::ifstream in(path, std::ios::binary);
    // Header: magic, width, height, maximum, with "#" comments between them.
    auto next_token = [&in]() {
        std::string token;
        while (in >> token && token[0] == '#') std::getline(in, token);
        return token;
    };
    const std::string magic = next_token();
    page.width = std::atoi(next_token().c_str());
    page.height = std::atoi(next_token().c_str());
    const int maxval = std::atoi(next_token().c_str());
    if (magic != "P6" || maxval != 255 || page.width <= 0 || page.height <= 0) return false;
    in.get();
    page.rgb.resize(static_cast<std::size_t>(page.width) * page.height * 3);
    in.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == page.rgb.size();
}

// Renders `ps` to `ps`.png (the viewable page) and reads the same page back.
inline Result render(const std::filesystem::path& ps) {
    Result result;
    const std::filesystem::path png = ps.string() + ".png";
    const std::filesystem::path ppm = ps.string() + ".ppm";
    const std::filesystem::path log = ps.string() + ".gslog";
    const std::vector<std::string> common = {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                             "-r72", "-sPAPERSIZE=a4", "-dFIXEDMEDIA"};
    std::vector<std::string> to_png = common;
    to_png.insert(to_png.end(), {"-sDEVICE=png16m", "-sOutputFile=" + png.string(), ps.string()});
    result.exit_status = run(to_png, log);
    {
        std::ifstream in(log);
        result.log.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (result.exit_status != 0) return result;
    std::vector<std::string> to_ppm = common;
    to_ppm.insert(to_ppm.end(), {"-sDEVICE=ppmraw", "-sOutputFile=" + ppm.string(), ps.string()});
    const int status = run(to_ppm, log);
    if (status != 0 || !read_ppm(ppm, result.page)) result.exit_status = status == 0 ? -2 : status;
    return result;
}

}  // namespace postscript_render
