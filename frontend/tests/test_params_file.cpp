/*
 * Runs write_params_file on real temporary folders and checks the returned message, the file's
 * bytes and the number of entries left behind. The count shows both that no scratch file stays and
 * that no second spelling of params.dat does. The failing cases also check that what was there
 * before is untouched. The tests need a file system that tells upper from lower case.
 */
#include "frontend/core/params_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Counts direct entries, folders and hidden files included, so a scratch file of whatever name
// shows up.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ParamsFile, ReplacesTheFileInTheLetterCaseFoundAndLeavesNoScratch) {
    TempFolder folder;
    folder.write("PARAMS.DAT", "old\r\n");
    EXPECT_EQ(frontend::write_params_file(folder.path(), {"A.STH", "4096"}), "");
    EXPECT_EQ(folder.read("PARAMS.DAT"), "A.STH\r\n4096\r\n");
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(ParamsFile, OnlyTheSpellingWrittenStays) {
    const struct {
        // Spellings present before the write. The lower-case one wins if it is there, PARAMS.DAT
        // wins over Params.dat, and an empty folder gets params.dat.
        std::vector<const char*> before;
        const char* written;
    } cases[] = {
        {{"params.dat", "PARAMS.DAT"}, "params.dat"},
        {{"PARAMS.DAT", "Params.dat"}, "PARAMS.DAT"},
        {{}, "params.dat"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        for (const char* name : c.before) folder.write(name, "old\r\n");
        // A neighbour whose name merely starts the same must survive the removal of the other
        // spellings.
        folder.write("params.dat1", "other\r\n");
        EXPECT_EQ(frontend::write_params_file(folder.path(), {"A.STH"}), "");
        EXPECT_EQ(folder.read(c.written), "A.STH\r\n") << c.written;
        EXPECT_EQ(entries(folder.path()), 2u) << c.written;  // with params.dat1
    }
}

TEST(ParamsFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    folder.write("params.dat", "old\r\n");
    // Without write permission on the folder, no entry can be created, renamed or removed in it,
    // though reading still works.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string message = frontend::write_params_file(folder.path(), {"A.STH"});
    // Restored before the expectations, so the folder can be emptied again however they turn out.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(message, "Error! The file params.dat cannot be written.");
    EXPECT_EQ(folder.read("params.dat"), "old\r\n");
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(ParamsFile, AFailedRenameLeavesNoScratchFile) {
    TempFolder folder;
    // The inner folder keeps PARAMS.DAT from being empty, and shows afterwards that nothing in it
    // was removed.
    fs::create_directories(folder.path() / "PARAMS.DAT" / "inside");  // a folder cannot be replaced by a file
    EXPECT_EQ(frontend::write_params_file(folder.path(), {"A.STH"}), "Error! The file params.dat cannot be written.");
    EXPECT_EQ(entries(folder.path()), 1u);
    EXPECT_TRUE(fs::is_directory(folder.path() / "PARAMS.DAT" / "inside"));
}

TEST(ParamsFile, AMissingFolderIsAMessageNotACrash) {
    TempFolder folder;
    EXPECT_EQ(frontend::write_params_file(folder.path() / "gone", {"A.STH"}),
              "Error! The file params.dat cannot be written.");
}

TEST(ParamsFile, ALinkInItsPlaceIsReplacedNotWrittenThrough) {
    TempFolder folder;
    folder.write("elsewhere", "keep");
    fs::create_symlink(folder.path() / "elsewhere", folder.path() / "params.dat");
    EXPECT_EQ(frontend::write_params_file(folder.path(), {"A.STH"}), "");
    // symlink_status looks at the entry itself; status would follow a remaining link and report a
    // regular file too.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / "params.dat")));
    EXPECT_EQ(folder.read("elsewhere"), "keep");
}

}  // namespace
