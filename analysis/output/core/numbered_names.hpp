#pragma once
// Numbered output file names: the base of a spectrum's name, ".", a kind
// letter (P PostScript, E Epson dump, H HP dump) and the first two-digit
// number 01-99 whose name is free; when all are taken, 99 (overwritten).
#include <functional>
#include <string>
#include <string_view>

namespace output {

// The name's file-name part (anything up to a folder separator is dropped),
// cut at its first "." or blank within the first nine characters, and at most
// eight characters so that the numbered name fits a 12-character field.
std::string numbered_name_base(std::string_view name);

// `taken` says whether a name exists already.
std::string numbered_file_name(std::string_view name, char kind,
                               const std::function<bool(const std::string&)>& taken);

}  // namespace output
