#pragma once
// Texts from the dialog boxes and from isotopes.dat on their way into params.dat.
#include <cctype>
#include <string>
#include <string_view>

#include "frontend/core/params_file.hpp"
#include "platform/dos_files.hpp"

namespace frontend {

// A control character would split or shift the parameter file's lines, and
// blanks around a value only eat into the reader's columns.
inline std::string printable_and_trimmed(std::string_view text) {
    std::string clean;
    for (unsigned char c : text)
        if (c >= 32 && c != 127) clean += static_cast<char>(c);
    return platform::trim_blanks(clean);
}

// "params.dat" in any letter case.
inline bool is_params_file_name(std::string_view name) {
    const std::string_view wanted = kParamsFileName;
    if (name.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != wanted[i]) return false;
    return true;
}

}  // namespace frontend
