#pragma once
// An annotation text as PostScript at the current point: plain runs in
// Helvetica, runs of Greek letters (code page 737, codes from 128) in Symbol,
// "{^...}" raised and "{_...}" lowered parts in the small size (0.7 of it),
// and "|" as the letter h-bar (an h with a slanted stroke).
//
// Quirks kept: the character just before "^" or "_" is taken for the opening
// brace and never shown; a Greek run goes on over codes 126 and 127; every
// plain run repeats the font line.
#include <string>
#include <string_view>
#include <vector>

namespace output {

// The Latin letter that selects a Greek letter in the Symbol font.
using SymbolLetterMap = char (*)(char);

// The records (lines without their line ends) of `text` (its first 48
// characters, trailing blanks dropped) in size `size`.
std::vector<std::string> rich_text_records(std::string_view text, int size, SymbolLetterMap symbol_letter);

}  // namespace output
