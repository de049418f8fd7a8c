/*
 * Escapes text for PostScript strings one character at a time and trims trailing blanks.
 */
#include "analysis/output/core/postscript_strings.hpp"

namespace output {

std::string escape_postscript_character(char c) {
    // Unsigned, so that high bytes do not compare as control codes.
    const auto code = static_cast<unsigned char>(c);
    if (c == '\\' || c == '(' || c == ')') return {'\\', c};
    if (code < 0x20 || code == 0x7F) {
        // Three octal digits keep a following digit out of the escape: code 16 becomes \020.
        return {'\\', static_cast<char>('0' + (code >> 6)), static_cast<char>('0' + ((code >> 3) & 7)),
                static_cast<char>('0' + (code & 7))};
    }
    return std::string(1, c);
}

std::string escape_postscript_string(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) escaped += escape_postscript_character(c);
    return escaped;
}

std::string_view trim_trailing_blanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace output
