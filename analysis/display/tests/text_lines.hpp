#pragma once
// The lines of a report or of the message log, without their line ends.
#include <sstream>
#include <string>
#include <vector>

namespace text_lines {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace text_lines
