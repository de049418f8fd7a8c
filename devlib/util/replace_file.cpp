/*
 * Writes contents to a new scratch file in the target's own folder and puts it in place by
 * renaming, so the rename stays within that folder.
 */
#include "devlib/util/replace_file.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace fs = std::filesystem;

namespace {

// A name nobody else uses: the process and a running number; created exclusively.
std::FILE* create_scratch(const fs::path& folder, fs::path& scratch) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        scratch = folder / (".korlan-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp");
        // The "x" mode makes fopen fail with EEXIST when the name is taken, so an existing file is
        // not overwritten and the next serial is tried. Another error, such as a missing folder,
        // ends the loop at once.
        if (std::FILE* file = std::fopen(scratch.c_str(), "wbx")) return file;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

fs::path write_scratch_beside(const fs::path& target, std::string_view contents) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path scratch;
    std::FILE* file = create_scratch(folder, scratch);
    if (!file) return {};
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // The call stands left of && so that it runs even after a short write; buffered data may fail
    // only at the flush or close.
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written) return scratch;
    std::error_code ignored;
    fs::remove(scratch, ignored);
    return {};
}

bool replace_file_contents(const fs::path& target, std::string_view contents) {
    const fs::path scratch = write_scratch_beside(target, contents);
    if (scratch.empty()) return false;
    std::error_code error;
    fs::rename(scratch, target, error);
    if (!error) return true;
    fs::remove(scratch, error);
    return false;
}
