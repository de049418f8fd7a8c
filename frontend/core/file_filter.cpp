/*
 * Cuts a dialog filter string at its bars into descriptions and pattern lists, and each list at
 * its semicolons.
 */
#include "frontend/core/file_filter.hpp"

#include <string>

namespace frontend {
namespace {

// Keeps empty parts, so n separators give n + 1 parts and an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FileFilter> parse_dialog_filter(std::string_view filter) {
    const std::vector<std::string> parts = split(filter, '|');
    std::vector<FileFilter> filters;
    // Takes parts in pairs; a last description without patterns is dropped, so "A|*.a|B" gives one
    // choice.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter choice{parts[i], {}};
        for (const auto& pattern : split(parts[i + 1], ';'))
            if (!pattern.empty()) choice.patterns.push_back(pattern);
        filters.push_back(choice);
    }
    return filters;
}

}  // namespace frontend
