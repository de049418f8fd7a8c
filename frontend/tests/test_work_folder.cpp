/*
 * Checks how the work folder is located and filled, and how the launch command for its script is
 * built and run. The folder tests lay out a small installation in a temporary folder, call
 * prepare_work_folder and compare the files on disk; an empty string from it means success, other
 * text is the failure message. The launch tests first compare the fields of script_launch_command
 * with expected values, then start such a command as a child process and look for the file its
 * script writes.
 */
#include "frontend/core/work_folder.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "frontend/core/script_launch.hpp"
#include "platform/tests/temp_folder.hpp"

// POSIX leaves this declaration to the program; run_command hands it to posix_spawn so that the
// child gets the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Counts files and folders directly inside the folder, without descending into subfolders.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WorkFolder, LocationFromTheEnvironment) {
    const struct {
        frontend::WorkFolderEnvironment environment;
        // The first setting is taken as it stands, while the second gets "korlan" appended and
        // counts only when absolute: "relative" falls through to the path below "/h".
        fs::path folder;
    } cases[] = {
        {{"/w", "/x", "/h"}, "/w"},
        {{"", "/x", "/h"}, "/x/korlan"},
        {{"", "relative", "/h"}, "/h/.local/share/korlan"},
        {{"", "", "/h"}, "/h/.local/share/korlan"},
    };
    for (const auto& c : cases) EXPECT_EQ(frontend::work_folder_location(c.environment), c.folder);
}

TEST(WorkFolder, FirstStartCopiesTheInstallationAndLaterStartsKeepTheEditedList) {
    TempFolder root;
    const fs::path installation = root.path() / "share";
    const fs::path work = root.path() / "home" / "korlan";
    fs::create_directories(installation);
    root.write("share/run.sh", "#!/bin/sh\n");
    root.write("share/ISOTOPES.DAT", "Co60\r\n");

    ASSERT_EQ(frontend::prepare_work_folder(work, installation), "");
    EXPECT_TRUE(fs::is_directory(work / "SPECTRA"));
    EXPECT_EQ(root.read("home/korlan/run.sh"), "#!/bin/sh\n");
    // The installed name is in capitals, the copy's in small letters, which matters on a
    // case-sensitive file system.
    EXPECT_EQ(root.read("home/korlan/isotopes.dat"), "Co60\r\n");
    EXPECT_NE(fs::status(work / "run.sh").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(fs::status(work / "run.sh").permissions() & fs::perms::owner_write, fs::perms::none);

    root.write("home/korlan/isotopes.dat", "Cs137\r\n");
    root.write("home/korlan/run.sh", "edited\n");
    // Leaves the old script neither writable nor executable, so the second preparation must
    // replace it all the same and give the execute bit back.
    fs::permissions(work / "run.sh", fs::perms::owner_read);
    root.write("share/run.sh", "#!/bin/sh\n# newer\n");
    fs::remove(work / "SPECTRA");
    fs::create_directory(work / "spectra");
    ASSERT_EQ(frontend::prepare_work_folder(work, installation), "");
    EXPECT_EQ(root.read("home/korlan/isotopes.dat"), "Cs137\r\n");
    EXPECT_EQ(root.read("home/korlan/run.sh"), "#!/bin/sh\n# newer\n");  // the script is always the installed one
    EXPECT_NE(fs::status(work / "run.sh").permissions() & fs::perms::owner_exec, fs::perms::none);
    // The three are run.sh, isotopes.dat and spectra; a leftover temporary file or a second
    // SPECTRA would make it four.
    EXPECT_EQ(entries(work), 3u) << "no scratch copy is left";
    EXPECT_FALSE(fs::exists(work / "SPECTRA"));  // the folder in another letter case serves
}

TEST(WorkFolder, AFolderThatCannotBeMadeIsAMessage) {
    TempFolder root;
    // A regular file stands where a parent folder is needed, so creating "file/korlan" fails
    // whatever the user's permissions.
    root.write("file", "x");
    EXPECT_NE(frontend::prepare_work_folder(root.path() / "file" / "korlan", root.path()), "");
}

// Stands in for x-terminal-emulator as Debian's wrappers behave: one argument
// after -e is a command line split at blanks, several are the command itself.
const char* const kTerminalWrapper =
    "#!/bin/sh\n"
    "[ \"$1\" = -e ] || exit 99\n"
    "shift\n"
    "if [ $# -eq 1 ]; then set -- $1; fi\n"
    "exec \"$@\"\n";

// Runs the command as the launcher would (its folder aside) and waits for it.
int run_command(const frontend::LaunchCommand& command) {
    // The strings own the characters argv points to. The list is complete before the first pointer
    // is taken, because a later insertion could move the strings.
    std::vector<std::string> texts = {command.program};
    texts.insert(texts.end(), command.arguments.begin(), command.arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the command's program has to be a path.
    if (posix_spawn(&child, command.program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and gives -1, which no real exit status (0 to
    // 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScriptLaunch, TheShellRunsTheScriptByItsFullPathInATerminalWhenThereIsOne) {
    TempFolder root;
    fs::create_directory(root.path() / "bin");
    root.write("bin/simulate", "");
    fs::permissions(root.path() / "bin" / "simulate", fs::perms::owner_all);
    // Neither this folder nor the terminal is opened here; only the command's fields are compared.
    const fs::path work = "/home/a user/work folder";
    const fs::path terminal = "/usr/bin/x-terminal-emulator";
    const struct {
        std::optional<fs::path> terminal;
        fs::path programs;
        std::string program;
        std::vector<std::string> arguments;
        std::vector<std::pair<std::string, std::string>> environment;
        fs::path console_log;
    } cases[] = {
        {terminal, root.path() / "bin", terminal.string(), {"-e", "/bin/sh", (work / "run.sh").string()},
         {{"KORLAN_SIMULATE_PROGRAM", (root.path() / "bin" / "simulate").string()}}, ""},  // no korlan there yet
        {std::nullopt, "", "/bin/sh", {(work / "run.sh").string(), "--no-terminal"}, {}, work / "run.log"},
    };
    for (const auto& c : cases) {
        const auto command = frontend::script_launch_command(work / "run.sh", work, c.terminal, c.programs);
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
        EXPECT_EQ(command.working_folder, work);
        EXPECT_EQ(command.environment, c.environment);
        EXPECT_EQ(command.console_log, c.console_log);
    }
}

TEST(ScriptLaunch, AScriptInAFolderWithABlankRunsWithoutItsExecuteBit) {
    TempFolder root;
    root.write("x-terminal-emulator", kTerminalWrapper);
    fs::permissions(root.path() / "x-terminal-emulator", fs::perms::owner_all);
    const fs::path work = root.path() / "work folder";
    fs::create_directories(work);
    // The script writes beside itself by way of $0, so the result lands in the work folder only if
    // the shell got the full path, blank included.
    root.write("work folder/run.sh", "echo ran > \"$(dirname -- \"$0\")/ran.txt\"\n");
    // Without the execute bit the script runs only as an argument of /bin/sh.
    fs::permissions(work / "run.sh", fs::perms::owner_read | fs::perms::owner_write);

    for (const std::optional<fs::path>& terminal : {std::optional<fs::path>(root.path() / "x-terminal-emulator"),
                                                    std::optional<fs::path>()}) {
        // Removes the first pass's result, so the run without a terminal must write its own.
        fs::remove(work / "ran.txt");
        EXPECT_EQ(run_command(frontend::script_launch_command(work / "run.sh", work, terminal, "")), 0);
        EXPECT_EQ(root.read("work folder/ran.txt"), "ran\n") << (terminal ? "in the terminal" : "alone");
    }
}

}  // namespace
