/*
 * Decides on each blank by looking one character ahead, in a single pass; tabs and other
 * characters go through unchanged.
 */
#include "analysis/specfiles/squeeze_blanks.hpp"

namespace specfiles {

std::string squeeze_blanks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool next_blank = i + 1 >= text.size() || text[i + 1] == ' ';
        if (text[i] != ' ' || !next_blank) kept.push_back(text[i]);
    }
    return kept;
}

}  // namespace specfiles
