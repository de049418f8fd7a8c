#pragma once
// The command-interpreter lines of the DOS programs as direct calls: no shell
// string ever carries a file name. All names are DOS names in the current folder.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileStatus {
    ok,
    refused,   // not a plain file name, or a wildcard
    missing,   // source not found
    exists,    // REN target already there
    failed,    // the file system said no
};

FileStatus rename_file(std::string_view old_name, std::string_view new_name);  // REN
FileStatus delete_file(std::string_view name);   // DEL: one file; missing is ok
// COPY: overwrites the target through a scratch file (a failed copy keeps the
// old target); a file copied onto itself fails.
FileStatus copy_file(std::string_view from, std::string_view to);
// "DIR /A-D /ON >TEMPL": the current folder's files (no folders), sorted by name,
// in the DOS DIR layout (name in columns 1-8, extension in 10-12, a
// " Directory of" header line), written to the named file.
// The folder's regular files are listed (names starting with "." are hidden
// here); the target itself is listed with size 0, as the interpreter creates it
// first. Each file line is
//   "NAME     EXT        41,234  12-27-26  2:00p eu152.dat"
// with the short 8.3 name in capitals in columns 1-12 and the real name at the
// end. A name that is no 8.3 name (too long, several dots, blanks, other
// characters) gets a short form: up to six characters, "~" and a number.
FileStatus write_directory_listing(std::string_view target_name);

struct ListedFile {
    std::string name;
    unsigned long long size = 0;
    std::time_t modified = 0;
};
// The listing text of those files (any order) in that folder, lines in CR LF.
std::string format_directory_listing(const std::string& folder, std::vector<ListedFile> files,
                                     unsigned long long free_bytes);
// "COPY name LPT1": runs KORLAN_PRINT_COMMAND (default "lp") with the file as
// its last argument, without a shell; the setting is split at blanks into the
// program and its own arguments ("lp -d office"). ok only when it ran and exited 0.
FileStatus print_file(std::string_view name);

}  // namespace platform
