/*
 * Joins the parameter lines into one text, writes it to a scratch file and renames that over the
 * target. The data is flushed to disk before the rename, and other spellings of the name are
 * deleted only after it, so a failure at an earlier step leaves the existing files in place. A
 * failure ends in one message, success in an empty string.
 */
#include "frontend/core/params_file.hpp"

#include <unistd.h>

#include <cctype>
#include <string_view>
#include <system_error>

#include "frontend/core/messages.hpp"
#include "platform/dos_files.hpp"
#include "frontend/core/text_fields.hpp"

namespace frontend {
namespace {

bool write_all(int descriptor, const std::string& text) {
    // write may take only part of the text, so the loop goes on from what is done; an empty text
    // succeeds at once.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The simulator opens PARAMS.DAT before params.dat: a copy in another letter
// case would be read instead of the one just written.
void remove_other_spellings(const std::filesystem::path& folder, const std::filesystem::path& written) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name == written.filename().string() || !is_params_file_name(name)) continue;
        std::error_code ignored;
        if (!entry.is_directory(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace

std::string write_params_file(const std::filesystem::path& folder, const std::vector<std::string>& lines) {
    const std::string failed = messages::cannot_write(kParamsFileName);
    const auto target = platform::path_for_writing(folder, kParamsFileName);
    if (!target) return failed;

    std::string contents;
    for (const auto& line : lines) {
        contents += line;
        contents += platform::kLineEnd;
    }

    // The scratch file sits in the same folder, since rename cannot cross file systems.
    std::string temporary = (folder / ".params.dat.XXXXXX").string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return failed;
    const bool written = write_all(descriptor, contents) && ::fsync(descriptor) == 0;
    // Closed even when writing failed, and a failed close counts as a failed write.
    const bool closed = ::close(descriptor) == 0;
    std::error_code error;
    if (written && closed) {
        // mkstemp creates the file for its owner alone; this opens it to other readers.
        std::filesystem::permissions(temporary,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     error);
        std::filesystem::rename(temporary, *target, error);
        if (!error) {
            remove_other_spellings(folder, *target);
            return {};
        }
    }
    std::filesystem::remove(temporary, error);
    return failed;
}

}  // namespace frontend
