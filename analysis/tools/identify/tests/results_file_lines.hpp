#pragma once
// The lines of a results file as the tests read them, CR LF ends cut.
#include <sstream>
#include <string>
#include <vector>

namespace identify_test {

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace identify_test
