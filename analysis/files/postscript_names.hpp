#pragma once
// Numbered output file names: the base of a spectrum's name, ".", a kind letter
// and the first free two-digit number 01-99 in the current folder (99 is reused
// when all are taken). Kinds: "P01" PostScript, "E01" Epson dump, "H01" HP dump.
#include <filesystem>
#include <string_view>

#include "analysis/output/core/numbered_names.hpp"
#include "devlib/util/records.hpp"

namespace files {

// The base of a spectrum's name (the core's).
using output::numbered_name_base;

// Turns `name` into the first free numbered name of that kind in `folder`.
void make_numbered_file_name(rec::FixedText<12>& name, std::string_view kind,
                             const std::filesystem::path& folder);
// The same in the current folder.
void make_numbered_file_name(rec::FixedText<12>& name, std::string_view kind);

}  // namespace files
