// Whole-file replacement: the new file reaches the disk before it takes the
// target's place, keeps the target's mode, and what an interrupted run left
// behind is cleared by the next one.
#include "devlib/util/replace_file.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// What each fsync of the process saw: the file it was given, that file's size
// and what the target held at that moment.
struct SyncSeen {
    std::string file;
    long long size = -1;
    std::string target_then;
};
std::vector<SyncSeen> syncs_seen;
fs::path watched_target;

}  // namespace

// Stands in for the C library's fsync in this test program and records each call.
extern "C" int fsync(int fd) {
    SyncSeen seen;
    std::error_code ignored;
    seen.file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored).string();
    struct stat st {};
    if (::fstat(fd, &st) == 0) seen.size = st.st_size;
    if (!watched_target.empty()) {
        std::ifstream in(watched_target, std::ios::binary);
        seen.target_then.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    syncs_seen.push_back(seen);
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real ? real(fd) : 0;
}

namespace {

TEST(ReplaceFile, TheNewFileIsOnTheDiskBeforeItTakesThePlaceOfTheOld) {
    const testing_support::TempFolder folder;
    folder.write("BGRDAT", "old contents\r\n");
    watched_target = folder.path() / "BGRDAT";
    syncs_seen.clear();
    const std::string contents = "     2\r\n   100\r\n   900\r\n";
    ASSERT_TRUE(replace_file_contents(folder.path() / "BGRDAT", contents));
    watched_target.clear();
    EXPECT_EQ(folder.read("BGRDAT"), contents);

    // The scratch file, complete, was synced while the target still held the
    // old contents; then the folder, which holds the rename.
    ASSERT_EQ(syncs_seen.size(), 2u);
    EXPECT_EQ(fs::path(syncs_seen[0].file).parent_path(), fs::canonical(folder.path()));
    EXPECT_NE(fs::path(syncs_seen[0].file).filename(), "BGRDAT");
    EXPECT_EQ(syncs_seen[0].size, static_cast<long long>(contents.size()));
    EXPECT_EQ(syncs_seen[0].target_then, "old contents\r\n");
    EXPECT_EQ(fs::path(syncs_seen[1].file), fs::canonical(folder.path()));
    EXPECT_EQ(syncs_seen[1].target_then, contents);
}

TEST(ReplaceFile, ATargetKeepsItsModeAndANewOneGetsTheUsualOne) {
    const testing_support::TempFolder folder;
    folder.write("OLD.$RS", "x\r\n");
    fs::permissions(folder.path() / "OLD.$RS", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(replace_file_contents(folder.path() / "OLD.$RS", "y\r\n"));
    EXPECT_EQ(fs::status(folder.path() / "OLD.$RS").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const mode_t mask = ::umask(022);
    ASSERT_TRUE(replace_file_contents(folder.path() / "NEW.FIT", "z\r\n"));
    ::umask(mask);
    EXPECT_EQ(fs::status(folder.path() / "NEW.FIT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A process id that no running process has: a child that has ended.
pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(ReplaceFile, ScratchFilesOfAnEndedRunAreRemovedAndOthersStay) {
    const testing_support::TempFolder folder;
    const std::string dead = std::to_string(ended_process());
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> removed = {".korlan-" + dead + "-0.tmp", ".korlan-" + dead + "-17.tmp",
                                              ".korlan-" + dead + ".tmp"};
    const std::vector<std::string> kept = {".korlan-" + alive + "-0.tmp",  // its writer still runs
                                           ".korlan-" + dead + "-x.tmp", ".korlan-.tmp", "korlan-" + dead + "-0.tmp",
                                           ".korlan-" + dead + "-0.tmp.bak", "CO60.$RS"};
    for (const std::string& name : removed) folder.write(name, "partial");
    for (const std::string& name : kept) folder.write(name, "keep");
    remove_abandoned_scratch_files(folder.path());
    for (const std::string& name : removed) EXPECT_FALSE(folder.exists(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(folder.exists(name)) << name;
}

}  // namespace
