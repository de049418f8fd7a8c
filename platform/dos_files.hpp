#pragma once
// DOS file names and the fixed folders on a Linux file system.
//  - A DOS name field (up to 12 characters, blank-padded) is trimmed and found
//    case-insensitively in its folder; a new file is created with the name as given.
//  - "C:\DOS\" and "C:\KORLAN\" map to KORLAN_DOS_DIR and KORLAN_HOME, both
//    defaulting to the installed data folder.
//  - A plain name is refused when empty, "." or "..", or when it holds a path
//    separator or a control character.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

std::string trim_blanks(std::string_view text);      // both ends
std::string trim_trailing_blanks(std::string_view text);
bool is_plain_file_name(std::string_view name);      // after trimming

// Existing entry of that name (case-insensitive; an exact match wins).
std::optional<fs::path> find_file(const fs::path& folder, std::string_view dos_name);
// Where to write: the existing entry of that name, else folder / name as given.
// nullopt when the name is not a plain file name.
std::optional<fs::path> path_for_writing(const fs::path& folder, std::string_view dos_name);
// A name in the current folder, resolved as above (nullopt when refused or missing).
std::optional<fs::path> find_in_current_folder(std::string_view dos_name);

fs::path installed_data_folder();  // share/korlan beside the program, else the build tree's
fs::path dos_folder();             // "C:\DOS\"
fs::path korlan_home_folder();     // "C:\KORLAN\"
// A folder prefix as the programs write it ("C:\DOS\", "C:\KORLAN\", "" = current).
// A relative prefix ("SPECTRA\") lies below the current folder, each part found
// case-insensitively; anything else (another drive, "..") is the current folder.
fs::path map_dos_folder(std::string_view prefix);

// Reads one text line, accepting CR LF and LF; a trailing CR never stays.
bool read_text_line(std::istream& in, std::string& line);
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace platform
