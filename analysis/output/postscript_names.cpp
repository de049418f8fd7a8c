/*
 * Builds numbered output names from the last part of a path, a dot, the first character of the
 * kind and two digits, taking the lowest number whose name is not found in the folder.
 */
#include "analysis/output/postscript_names.hpp"

#include <string>

#include "platform/dos_files.hpp"

std::string numbered_name_base(std::string_view name) {
    const std::size_t separator = name.find_last_of("/\\");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    std::size_t length = 0;
    while (length < 9 && length < name.size() && name[length] != '.' && name[length] != ' ') {
        ++length;
    }
    // A nine-character base would need a 13-character name: keep eight.
    if (length > 8) length = 8;
    return std::string(name.substr(0, length));
}

void make_numbered_file_name(rec::FixedText<12>& name, std::string_view kind,
                             const std::filesystem::path& folder) {
    std::string numbered = numbered_name_base(name.view()) + "." + std::string(kind.substr(0, 1));
    const std::size_t digits = numbered.size();
    numbered += "99";
    // With P01 and P02 present, "/data/RUN5.SPE" of kind "PS" becomes RUN5.P03. The two digits are
    // overwritten in place, so the length stays within 12, and 99 remains when all numbers are
    // taken.
    for (int n = 1; n <= 99; ++n) {
        numbered[digits] = static_cast<char>('0' + n / 10);
        numbered[digits + 1] = static_cast<char>('0' + n % 10);
        if (!platform::find_file(folder, numbered)) break;
    }
    name.assign(numbered);
}

void make_numbered_file_name(rec::FixedText<12>& name, std::string_view kind) {
    make_numbered_file_name(name, kind, std::filesystem::current_path());
}
