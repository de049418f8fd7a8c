/*
 * Replaces a file's contents as a whole by writing a scratch file in the target's folder and
 * renaming it over the target, so that a failed write leaves the old contents in place. The
 * scratch file is synced before the rename and the folder after it. The writer's process id in the
 * scratch name lets a later cleanup tell leftovers from files whose writer still runs.
 */
#include "devlib/util/replace_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kScratchPrefix = ".korlan-";
constexpr std::string_view kScratchSuffix = ".tmp";

fs::path folder_of(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// A name nobody else uses: the process and a running number; created exclusively.
std::FILE* create_scratch(const fs::path& folder, fs::path& scratch) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        scratch = folder / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-" +
                            std::to_string(serial++) + kScratchSuffix.data());
        if (std::FILE* file = std::fopen(scratch.c_str(), "wbx")) return file;
        // The "x" mode makes fopen fail on an existing name, and only that failure is worth
        // another number; a leftover may carry a process id that has come round again.
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

// A rename is on the disk only once its folder is.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process that wrote a scratch file, from its name ".korlan-PID-N.tmp"
// (or ".korlan-PID.tmp"); 0 when the name is none of ours.
pid_t scratch_writer(std::string_view name) {
    if (!name.starts_with(kScratchPrefix) || !name.ends_with(kScratchSuffix)) return 0;
    // For ".korlan-812-17.tmp" this leaves "812-17", split below into process 812 and number 17.
    name = name.substr(kScratchPrefix.size(), name.size() - kScratchPrefix.size() - kScratchSuffix.size());
    const std::string_view pid_text = name.substr(0, name.find('-'));
    if (pid_text.size() < name.size()) {
        const std::string_view serial = name.substr(pid_text.size() + 1);
        if (serial.empty() || serial.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    if (error != std::errc() || end != pid_text.data() + pid_text.size() || pid <= 0) return 0;
    return pid;
}

// Signal 0 only asks whether the process exists; EPERM means it does but may not be signalled by
// this one.
bool still_running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

fs::path write_scratch_beside(const fs::path& target, std::string_view contents) {
    fs::path scratch;
    std::FILE* file = create_scratch(folder_of(target), scratch);
    if (!file) return {};
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // fsync reaches only what the kernel already holds, so the stream's own buffer is flushed
    // first.
    written = std::fflush(file) == 0 && written;
    struct stat old {};
    // An existing target's mode is copied before the sync; for a new target the mode fopen gave
    // stays.
    if (written && ::stat(target.c_str(), &old) == 0) written = ::fchmod(::fileno(file), old.st_mode & 07777) == 0;
    written = written && ::fsync(::fileno(file)) == 0;
    // fclose stands on the left so that the file is closed even after an earlier step failed.
    written = std::fclose(file) == 0 && written;
    if (written) return scratch;
    std::error_code ignored;
    fs::remove(scratch, ignored);
    return {};
}

bool rename_scratch_over(const fs::path& scratch, const fs::path& target) {
    std::error_code error;
    fs::rename(scratch, target, error);
    if (error) {
        // A failed rename leaves the scratch file behind, so it is removed here.
        fs::remove(scratch, error);
        return false;
    }
    sync_folder(folder_of(target));
    return true;
}

bool replace_file_contents(const fs::path& target, std::string_view contents) {
    const fs::path scratch = write_scratch_beside(target, contents);
    return !scratch.empty() && rename_scratch_over(scratch, target);
}

void remove_abandoned_scratch_files(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const pid_t writer = scratch_writer(entry->path().filename().string());
        std::error_code ignored;
        // The zero test must come first, since kill with process id 0 would address the caller's
        // own process group.
        if (writer != 0 && !still_running(writer) && entry->is_regular_file(ignored)) fs::remove(entry->path(), ignored);
    }
}
