/*
 * Builds an output name from a spectrum name by trying numbers in order until the caller's test
 * reports one free.
 */
#include "analysis/output/core/numbered_names.hpp"

namespace output {

std::string numbered_name_base(std::string_view name) {
    const std::size_t separator = name.find_last_of("/\\");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    // "CO60.SPE" stops at the dot and gives "CO60".
    std::size_t length = 0;
    while (length < 9 && length < name.size() && name[length] != '.' && name[length] != ' ') ++length;
    // A nine-character base would need a 13-character name: keep eight.
    if (length > 8) length = 8;
    return std::string(name.substr(0, length));
}

std::string numbered_file_name(std::string_view name, char kind,
                               const std::function<bool(const std::string&)>& taken) {
    std::string numbered = numbered_name_base(name) + "." + kind;
    const std::size_t digits = numbered.size();
    numbered += "99";
    // The test receives the name without a folder, such as "CO60.P01". If 99 is taken too, the
    // loop ends with 99 still in place.
    for (int n = 1; n <= 99; ++n) {
        numbered[digits] = static_cast<char>('0' + n / 10);
        numbered[digits + 1] = static_cast<char>('0' + n % 10);
        if (!taken(numbered)) break;
    }
    return numbered;
}

}  // namespace output
