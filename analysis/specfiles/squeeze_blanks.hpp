#pragma once
// Runs of blanks shrunk to their last blank, as the count rows of a rewritten
// spectrum file are written.
#include <string>
#include <string_view>

namespace specfiles {

// A blank is kept only when the next character is no blank (the end of the
// text counts as one), so leading runs shrink to one blank and trailing blanks
// go: "  4096    2.0  " becomes " 4096 2.0".
std::string squeeze_blanks(std::string_view text);

}  // namespace specfiles
