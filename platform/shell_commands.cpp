/*
 * Carries out rename, delete, copy, directory listing and print on files of the current folder,
 * with DOS-like rules for names. Each command first refuses unacceptable names, then looks up the
 * real file, then acts, and reports the outcome as a FileStatus. Copy and listing build their
 * whole output in memory and hand it to replace_file_contents, so the target changes in a single
 * rename. No state is kept between calls.
 */
#include "platform/shell_commands.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/dos_files.hpp"

extern char** environ;

namespace platform {
namespace {

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The gate for each name given to a command: wildcards are refused and not expanded, so a command
// acts on one file at most.
bool acceptable(std::string_view name) { return is_plain_file_name(name) && !has_wildcard(name); }

// Falls back to "." when the path cannot be read, which still names the same folder for relative
// access.
fs::path current_folder() {
    std::error_code error;
    fs::path here = fs::current_path(error);
    return error ? fs::path(".") : here;
}

// Writes through a scratch file beside the target, so a failed write leaves
// the old target as it was.
FileStatus replace_file_contents(const fs::path& target, const std::string& contents) {
    // Lies in the target's own folder because a rename cannot cross file systems. The process id
    // keeps two running programs apart, and the leading dot keeps the file out of the directory
    // listing.
    const fs::path scratch = target.parent_path() / (".korlan-" + std::to_string(::getpid()) + ".tmp");
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << contents;
        // Flushing before the test brings out write errors, such as a full disk, that would
        // otherwise stay hidden in the buffer. The enclosing block then closes the file before it
        // is renamed.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(scratch, ignored);
            return FileStatus::failed;
        }
    }
    std::error_code error;
    fs::rename(scratch, target, error);
    if (error) {
        fs::remove(scratch, error);
        return FileStatus::failed;
    }
    return FileStatus::ok;
}

// Renames without ever replacing an existing target.
bool rename_without_replacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Any other error, an existing target included, is final; only a missing flag or system call
    // leads on to the fallback.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace flag: check, then rename.
    std::error_code error;
    // Looks at the entry itself and not at what a link points to, so a dangling link also counts
    // as an existing target.
    if (fs::exists(fs::symlink_status(to, error))) return false;
    fs::rename(from, to, error);
    return !error;
}

// Runs of blanks count as one separator and quotes have no special meaning.
std::vector<std::string> split_blanks(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Thousands separated by commas, as DIR shows sizes.
std::string grouped(unsigned long long value) {
    std::string digits = std::to_string(value);
    // Works from the right, so the places still to come do not shift: 1234567 becomes 1234,567 and
    // then 1,234,567. With three digits or fewer the loop does not run.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// Pads on the left to align right; a text wider than the column is kept whole. left() is its
// mirror image.
std::string right(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string left(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// Changes only a to z, whatever the locale; bytes from 128 up stay as they are.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A character DOS allows in a short name; others become '_'.
char short_name_char(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || u >= 128) return c;
    if (std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos) return c;
    return '_';
}

// Builds one half of a short name: upper case, dots and blanks removed, forbidden characters
// replaced, cut to `width`. "my file" becomes "MYFILE" with changed set. Upper-casing alone does
// not count as a change. The flag is only ever set to true, so the calls for base and extension
// can share it.
std::string short_part(std::string_view text, std::size_t width, bool& changed) {
    std::string part;
    for (char c : text) {
        if (c == '.' || c == ' ') {
            changed = true;
            continue;
        }
        const char shown = short_name_char(upper(c));
        if (shown != upper(c)) changed = true;
        part += shown;
    }
    if (part.size() > width) {
        part.resize(width);
        changed = true;
    }
    return part;
}

struct ShortName {
    std::string base, extension;
    bool changed = false;  // not a valid 8.3 name as it stands: gets a "~N" tail
};

ShortName short_name_of(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // The last dot splits the name, unless it is the first character. "archive.tar.gz" gives base
    // ARCHIVET and extension GZ, marked as changed; a leading dot alone starts no extension.
    const bool has_extension = dot != std::string::npos && dot > 0;
    ShortName result;
    result.base = short_part(std::string_view(name).substr(0, has_extension ? dot : std::string::npos), 8, result.changed);
    if (has_extension) result.extension = short_part(std::string_view(name).substr(dot + 1), 3, result.changed);
    return result;
}

// The base cut so that "~N" still fits in 8 characters (VERYLO~9, VERYL~10),
// with the first N of its group that no shown or real name holds yet.
std::string numbered_short_base(const std::string& base, const std::string& extension,
                                std::map<std::string, int>& tails_used, std::set<std::string>& taken) {
    // Names that share the first six characters and the extension share one counter. It is held by
    // reference, so the next name of the group goes on from the last number tried.
    int& tail = tails_used[base.substr(0, 6) + "." + extension];
    for (;;) {
        const std::string number = "~" + std::to_string(++tail);
        // A short base is kept whole: AB gives AB~1.
        const std::string candidate = base.substr(0, number.size() < 8 ? 8 - number.size() : 0) + number;
        // The insertion both tests and reserves the name; if it is already held, the next number
        // is tried.
        if (taken.insert(candidate + "." + extension).second) return candidate;
    }
}

}  // namespace

// Depends only on its arguments and the local time zone. Sorting comes first because the "~N"
// tails are handed out in listing order.
std::string format_directory_listing(const std::string& folder, std::vector<ListedFile> files,
                                     unsigned long long free_bytes) {
    std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
        std::string ua = a.name, ub = b.name;
        for (char& c : ua) c = upper(c);
        for (char& c : ub) c = upper(c);
        // Names that differ only in letter case are ordered by their bytes, so their order, and
        // with it their tails, does not depend on the order in which the folder was read.
        return ua != ub ? ua < ub : a.name < b.name;
    });

    std::string out;
    const auto line = [&out](const std::string& text) { out += text + std::string(kLineEnd); };
    line(" Volume in drive C has no label");
    line(" Volume Serial Number is 1994-0531");
    line(" Directory of " + folder);
    line("");

    std::vector<ShortName> short_names;
    short_names.reserve(files.size());
    std::set<std::string> taken;  // "BASE.EXT" of every name shown so far, and of the real 8.3 names
    // A first pass reserves the names that are valid as they stand, before any tail is made. With
    // a real VERYLO~1.TXT present, verylongname.txt becomes VERYLO~2.TXT wherever it sorts.
    for (const ListedFile& file : files) {
        short_names.push_back(short_name_of(file.name));
        if (!short_names.back().changed) taken.insert(short_names.back().base + "." + short_names.back().extension);
    }
    std::map<std::string, int> tails_used;
    unsigned long long total = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ListedFile& file = files[i];
        std::string base = short_names[i].base;
        const std::string& extension = short_names[i].extension;
        if (short_names[i].changed) base = numbered_short_base(base, extension, tails_used, taken);
        std::tm local{};
        localtime_r(&file.modified, &local);
        char stamp[32];
        // Hours 0 and 12 both show as 12, and 13 shows as 1; the letter tells them apart, so five
        // past midnight is 12:05a and five past noon is 12:05p.
        const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
        std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d %2d:%02d%c", local.tm_mon + 1, local.tm_mday,
                      local.tm_year % 100, hour12, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
        // The short name takes 12 columns and the size ends at column 26; the full name comes last
        // because its length is free.
        line(left(base, 8) + " " + left(extension, 3) + right(grouped(file.size), 14) + "  " + stamp + " " +
             file.name);
        total += file.size;
    }
    line(right(std::to_string(files.size()), 9) + " file(s)" + right(grouped(total), 15) + " bytes");
    line(right(grouped(free_bytes), 29) + " bytes free");
    return out;
}

FileStatus rename_file(std::string_view old_name, std::string_view new_name) {
    if (!acceptable(old_name) || !acceptable(new_name)) return FileStatus::refused;
    const auto from = find_in_current_folder(old_name);
    if (!from) return FileStatus::missing;
    const auto taken = find_in_current_folder(new_name);
    std::error_code error;
    // A change of letter case alone finds the source itself as the target.
    if (taken && !fs::equivalent(*taken, *from, error)) return FileStatus::exists;
    // The new name is used in the letter case given. For readme.txt to README.TXT the lookup finds
    // the source itself, so the rename goes ahead; an identical name is a success with nothing to
    // do.
    const fs::path to = from->parent_path() / trim_blanks(new_name);
    if (to == *from) return FileStatus::ok;
    if (!rename_without_replacing(*from, to)) {
        // The target may have appeared since the lookup, so it is checked again to tell "exists"
        // from other failures.
        return fs::exists(fs::symlink_status(to, error)) ? FileStatus::exists : FileStatus::failed;
    }
    return FileStatus::ok;
}

FileStatus delete_file(std::string_view name) {
    if (!acceptable(name)) return FileStatus::refused;
    const auto path = find_in_current_folder(name);
    // Deleting a file that is not there counts as success, unlike in the other commands, which
    // report it as missing.
    if (!path) return FileStatus::ok;
    std::error_code error;
    // fs::remove would also delete an empty folder, so folders are turned away first. A link to a
    // folder is judged as a link, and the link itself is removed.
    if (fs::is_directory(fs::symlink_status(*path, error))) return FileStatus::failed;
    fs::remove(*path, error);
    return error ? FileStatus::failed : FileStatus::ok;
}

FileStatus copy_file(std::string_view from, std::string_view to) {
    if (!acceptable(from) || !acceptable(to)) return FileStatus::refused;
    const auto source = find_in_current_folder(from);
    if (!source) return FileStatus::missing;
    const auto target = path_for_writing(current_folder(), to);
    if (!target) return FileStatus::refused;
    std::error_code error;
    // Catches a copy onto itself, also when the two names are links to one file. The existence
    // test comes first because a new target has nothing to compare with.
    if (fs::exists(*target, error) && fs::equivalent(*source, *target, error)) return FileStatus::failed;
    std::ifstream in(*source, std::ios::binary);
    if (!in) return FileStatus::failed;
    std::ostringstream contents;
    // The whole source is read before the target is touched. An empty source sets the fail state
    // on `contents`, not on `in`, so only `in` is tested and an empty file is copied as an empty
    // file.
    contents << in.rdbuf();
    if (in.bad()) return FileStatus::failed;
    return replace_file_contents(*target, contents.str());
}

FileStatus write_directory_listing(std::string_view target_name) {
    if (!acceptable(target_name)) return FileStatus::refused;
    const fs::path folder = current_folder();
    const auto target = path_for_writing(folder, target_name);
    if (!target) return FileStatus::refused;
    const std::string target_file = target->filename().string();

    std::vector<ListedFile> files;
    bool target_listed = false;
    std::error_code error;
    // Both opening the folder and each step report through `error`, which ends the loop; the check
    // after it turns a partial listing into a failure instead of writing it.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // hidden on this system
        struct stat info {};
        // stat follows links, so a link to a regular file is listed with that file's size and
        // time. Folders, and entries that can no longer be read, are left out.
        if (::stat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        files.push_back({name, static_cast<unsigned long long>(info.st_size), info.st_mtime});
        if (name == target_file) {
            files.back().size = 0;  // the listing goes into it: still empty while listed
            target_listed = true;
        }
    }
    if (error) return FileStatus::failed;
    // The command interpreter creates the output file before it lists the folder.
    if (!target_listed) files.push_back({target_file, 0, std::time(nullptr)});

    const fs::space_info space = fs::space(folder, error);
    // `available` is the space an ordinary user can fill. If it cannot be found the listing shows
    // 0 and is still written.
    const unsigned long long free_bytes = error ? 0 : space.available;
    return replace_file_contents(*target, format_directory_listing(folder.string(), files, free_bytes));
}

FileStatus print_file(std::string_view name) {
    if (!acceptable(name)) return FileStatus::refused;
    const auto path = find_in_current_folder(name);
    if (!path) return FileStatus::missing;
    const char* configured = std::getenv("KORLAN_PRINT_COMMAND");
    // Unset or empty means lp; a value of blanks alone yields no words and fails below.
    std::vector<std::string> words = split_blanks(configured && *configured ? configured : "lp");
    if (words.empty()) return FileStatus::failed;
    // The path is added as a single argument after the splitting and no shell is involved, so
    // blanks in it do not break it apart.
    words.push_back(path->string());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must not change until the process has
    // been started. The list has to end in a null pointer.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // Searches PATH for the command and returns an error number directly, with 0 for success.
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return FileStatus::failed;
    int status = 0;
    // Waits until the print command has finished; a wait interrupted by a signal is simply
    // repeated.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return FileStatus::failed;
    }
    // Only a normal exit with status 0 counts as printed; a command ended by a signal is a
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? FileStatus::ok : FileStatus::failed;
}

}  // namespace platform
