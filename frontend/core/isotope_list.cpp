/*
 * Reads isotope names from comma-separated lines and prepares them as a sorted choice list.
 * parse_isotope_list hands each line to split_line, which passes every field through add_field for
 * cleaning. isotope_choices then orders the names and puts the no-choice entry in front.
 */
#include "frontend/core/isotope_list.hpp"

#include <algorithm>

#include "frontend/core/share_out.hpp"
#include "platform/dos_files.hpp"
#include "frontend/core/text_fields.hpp"

namespace frontend {
namespace {

void add_field(std::vector<std::string>& names, const std::string& raw) {
    const std::string field = printable_and_trimmed(raw);
    if (!field.empty()) names.push_back(field);
}

// Each turn takes one field and leaves `at` on its comma or at the line's end: "Co,60"x, Cs gives
// Co,60 and Cs.
void split_line(const std::string& line, std::vector<std::string>& names) {
    std::size_t at = 0;
    while (at <= line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            field = line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
            // Without a closing quote the rest of the line, commas included, is the name.
            at = close == std::string::npos ? line.size() : close + 1;
            // What follows the closing quote up to the separator is not part of the name.
            at = std::min(line.find(',', at), line.size());
        } else {
            const std::size_t comma = std::min(line.find(',', at), line.size());
            field = line.substr(at, comma - at);
            at = comma;
        }
        add_field(names, field);
        if (at >= line.size()) break;
        ++at;  // the comma
        if (at == line.size()) break;
    }
}

std::string lower_case(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::vector<std::string> parse_isotope_list(std::istream& in) {
    std::vector<std::string> names;
    std::string line;
    while (platform::read_text_line(in, line)) split_line(line, names);
    return names;
}

std::vector<std::string> isotope_choices(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lower_case(a), lb = lower_case(b);
        // Names that differ only in case fall back to byte order, so their order does not depend
        // on the file.
        return la != lb ? la < lb : a < b;
    });
    // Inserted after sorting so that it stays at index 0.
    names.insert(names.begin(), kNoIsotope);
    return names;
}

}  // namespace frontend
