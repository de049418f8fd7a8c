// Writes GAMALIST from gamma_lines.txt: line 1 the count (I10), then one line
// per gamma line, energy (F12.3), two blanks and the nuclide name (A6), in
// ascending energy; lines end in CR LF. Lines of equal energy keep the order
// of the source.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One output record; the name is repeated for every energy of a nuclide.
struct Line {
    double energy;
    std::string name;
};

bool is_blank_or_comment(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // The npos test must come first, as it guards the index. A # counts only as the first visible
    // character; further on it belongs to the item.
    return first == std::string::npos || text[first] == '#';
}

// Needs text with at least one visible character: on a blank line first is npos and substr throws.
// The caller skips such lines beforehand.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_gamalist SOURCE GAMALIST\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make_gamalist: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Line> lines;
    // The current nuclide, which applies to all energies that follow until the next name.
    std::string name;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Skipped lines count too, so the messages give the true line of the source.
        ++number;
        if (is_blank_or_comment(text)) continue;
        const std::string item = trimmed(text);
        char* end = nullptr;
        const double energy = std::strtod(item.c_str(), &end);
        // An item is an energy only if strtod uses all of it. 661.657 is one; Cs137 converts
        // nothing, and 152Eu stops at the E, so both are names.
        if (end != item.c_str() && *end == '\0') {
            // An energy below 1.0e8 has at most eight digits before the point, which with the
            // point and three decimals fills the 12 columns.
            if (name.empty() || energy <= 0.0 || energy >= 1.0e8) {
                std::cerr << "make_gamalist: line " << number << ": energy without a valid nuclide\n";
                return 1;
            }
            lines.push_back({energy, name});
        } else {
            // %-6s pads short names but does not cut long ones, which would break the column
            // layout.
            if (item.size() > 6) {
                std::cerr << "make_gamalist: line " << number << ": name longer than six characters\n";
                return 1;
            }
            name = item;
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& l, const Line& r) { return l.energy < r.energy; });
    // Written under a scratch name first, so a failed write leaves an existing list untouched. The
    // inner block closes the stream before the rename.
    const std::string scratch = std::string(argv[2]) + ".new";
    {
        std::ofstream out(scratch, std::ios::binary);
        char record[64];
        std::snprintf(record, sizeof record, "%10zu\r\n", lines.size());
        out << record;
        for (const Line& line : lines) {
            std::snprintf(record, sizeof record, "%12.3f  %-6s\r\n", line.energy, line.name.c_str());
            out << record;
        }
        // Flushing first brings out write errors that would otherwise stay hidden in the buffer.
        if (!out.flush()) {
            std::cerr << "make_gamalist: cannot write " << scratch << "\n";
            return 1;
        }
    }
    if (std::rename(scratch.c_str(), argv[2]) != 0) {
        std::cerr << "make_gamalist: cannot rename " << scratch << "\n";
        return 1;
    }
    return 0;
}
