#pragma once
// Runs a step in a folder that cannot be written. The folder is made
// read-only; as root, whom permissions do not stop, the step runs in a child
// process that has given up root for the nobody user.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace test_support {

// Returns the step's result (0..255), or -1 when the child could not run it.
inline int run_in_unwritable_folder(const std::filesystem::path& folder, const std::function<int()>& step) {
    namespace fs = std::filesystem;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int result = -1;
    if (::geteuid() != 0) {
        result = step();
    } else if (const pid_t child = ::fork(); child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        ::_exit(step() & 0xFF);
    } else if (child > 0) {
        int status = 0;
        if (::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) != 255)
            result = WEXITSTATUS(status);
    }
    fs::permissions(folder, fs::perms::owner_all);
    return result;
}

}  // namespace test_support
