/*
 * Wraps the shared numbered-name search, with a folder lookup as its test for a taken name, and
 * writes the result back into the caller's `name`.
 */
#include "analysis/files/postscript_names.hpp"

#include <string>

#include "analysis/output/core/numbered_names.hpp"
#include "platform/dos_files.hpp"

namespace files {

void make_numbered_file_name(rec::FixedText<12>& name, std::string_view kind,
                             const std::filesystem::path& folder) {
    // front() on an empty view is undefined, so an empty kind becomes a blank letter.
    const char letter = kind.empty() ? ' ' : kind.front();
    name.assign(output::numbered_file_name(name.view(), letter, [&folder](const std::string& candidate) {
        return platform::find_file(folder, candidate).has_value();
    }));
}

void make_numbered_file_name(rec::FixedText<12>& name, std::string_view kind) {
    make_numbered_file_name(name, kind, std::filesystem::current_path());
}

}  // namespace files
