#pragma once
// Data files of the installation (fonts, X-ray table, help, gamma lines):
// looked for in the current folder, then in "C:\DOS\", then in "C:\KORLAN\".
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "analysis/state/display_records.hpp"

namespace files {

// The first place where the data file exists, nullopt when it is nowhere (or
// the name is not a plain file name).
std::optional<std::filesystem::path> locate_data_file(std::string_view name);

// Opens the data file found by locate_data_file. unit: in, the unit to open it
// on, negative for binary reading; out, its absolute value, or 0 when the file
// was not found (the stream is then closed).
std::ifstream locate_and_open_data_file(std::string_view name, std::int16_t& unit);

// Reads MORVEKI.FON and MORVETA.FON into the cell and text fonts: false when
// a font file is missing. A short file leaves the rest of its font as it was.
bool load_glyph_fonts(state::GlyphFonts& fonts);

}  // namespace files
