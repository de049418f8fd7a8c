#pragma once
// Text inside a PostScript string "( ... )". Backslash and both parentheses
// get a backslash, control bytes and DEL become \ddd; other bytes (the code
// page 737 letters among them) stay as they are. One character of the text is
// one unit of the result, so a cut or a split never falls inside an escape.
#include <string>
#include <string_view>

namespace output {

std::string escape_postscript_character(char c);
std::string escape_postscript_string(std::string_view text);

// The text without trailing blanks.
std::string_view trim_trailing_blanks(std::string_view text);

}  // namespace output
