/*
 * Finds files and folders by their DOS names on a file system that tells capitals from small
 * letters. A name is trimmed of blanks and must be a plain file name before it is joined to a
 * folder; find_file then tries the exact spelling and after it any letter case. path_for_writing
 * and map_dos_folder build on that search, so existing files and folders are reused whatever their
 * case. Folder errors are taken as error codes and lead to a fallback or an empty result.
 */
#include "platform/dos_files.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Changes A to Z alone, whatever the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// A variable that is set but empty counts as not set.
fs::path folder_from_environment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value && *value) return fs::path(value);
    return installed_data_folder();
}

fs::path current_folder() {
    std::error_code error;
    fs::path here = fs::current_path(error);
    return error ? fs::path(".") : here;
}

}  // namespace

std::string trim_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string trim_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    return std::string(text.substr(0, last + 1));
}

// Separators of both systems are refused, so an accepted name cannot lead out of the folder it is
// joined to. The check is on the trimmed name: " .. " is refused like "..".
bool is_plain_file_name(std::string_view name) {
    const std::string trimmed = trim_blanks(name);
    if (trimmed.empty() || trimmed == "." || trimmed == "..") return false;
    // As plain char, bytes above 127 could be negative and would be taken for control characters.
    for (unsigned char c : trimmed)
        if (c == '/' || c == '\\' || c < 32 || c == 127) return false;
    return true;
}

std::optional<fs::path> find_file(const fs::path& folder, std::string_view dos_name) {
    if (!is_plain_file_name(dos_name)) return std::nullopt;
    const std::string name = trim_blanks(dos_name);
    std::error_code error;
    const fs::path exact = folder / name;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // found.
    if (fs::exists(fs::symlink_status(exact, error))) return exact;

    // Several names may differ only in letter case: take the first by byte order.
    std::vector<std::string> matches;
    // If the folder cannot be opened or read on, error ends the loop without an exception; a
    // missing folder thus simply gives no match.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (same_ignoring_case(candidate, name)) matches.push_back(candidate);
    }
    if (matches.empty()) return std::nullopt;
    return folder / *std::min_element(matches.begin(), matches.end());
}

std::optional<fs::path> path_for_writing(const fs::path& folder, std::string_view dos_name) {
    if (!is_plain_file_name(dos_name)) return std::nullopt;
    // With road.sth in the folder, writing ROAD.STH goes to that file instead of making a second
    // one beside it.
    if (auto existing = find_file(folder, dos_name)) return existing;
    return folder / trim_blanks(dos_name);
}

std::optional<fs::path> find_in_current_folder(std::string_view dos_name) {
    return find_file(current_folder(), dos_name);
}

fs::path installed_data_folder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Starts from the folder of the running program, so an installation can be moved as a
        // whole. If nothing is there, the build's data folder serves.
        const fs::path beside = (program.parent_path() / ".." / KORLAN_DATA_RELATIVE_DIR).lexically_normal();
        if (fs::is_directory(beside, error)) return beside;
    }
    return fs::path(KORLAN_BUILD_DATA_DIR);
}

fs::path dos_folder() { return folder_from_environment("KORLAN_DOS_DIR"); }

fs::path korlan_home_folder() { return folder_from_environment("KORLAN_HOME"); }

fs::path map_dos_folder(std::string_view prefix) {
    std::string folder = trim_blanks(prefix);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // The two known folders are compared after trailing backslashes are gone, so "c:\dos\" and
    // "C:\DOS" are the same.
    if (same_ignoring_case(folder, "C:\\DOS")) return dos_folder();
    if (same_ignoring_case(folder, "C:\\KORLAN")) return korlan_home_folder();

    // A relative folder such as "SPECTRA\" lies below the current one; anything
    // else (another drive, "..") stays in the current folder.
    fs::path mapped = current_folder();
    std::size_t start = 0;
    // Walks the parts between backslashes: for "A\B" first "A" is looked up in the current folder,
    // then "B" in the result. An empty part, as between two backslashes, is no plain name and
    // sends the whole path back to the current folder.
    while (start < folder.size()) {
        std::size_t end = folder.find('\\', start);
        if (end == std::string::npos) end = folder.size();
        const std::string_view part = std::string_view(folder).substr(start, end - start);
        if (!is_plain_file_name(part) || part.find(':') != std::string_view::npos) return current_folder();
        const auto existing = find_file(mapped, part);
        // A part not found is added as spelled, without creating it; the parts after it are then
        // not found either and are added the same way.
        mapped = existing ? *existing : mapped / std::string(part);
        start = end + 1;
    }
    return mapped;
}

// getline takes off the line feed; the carriage returns of DOS files are removed here, so both
// kinds of line end give the same text. A last line without a line end is still returned.
bool read_text_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace platform
