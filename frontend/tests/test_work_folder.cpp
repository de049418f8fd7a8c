#include "frontend/core/work_folder.hpp"

#include <gtest/gtest.h>

#include "frontend/core/script_launch.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(WorkFolder, LocationFromTheEnvironment) {
    const struct {
        frontend::WorkFolderEnvironment environment;
        fs::path folder;
    } cases[] = {
        {{"/w", "/x", "/h"}, "/w"},
        {{"", "/x", "/h"}, "/x/korlan"},
        {{"", "relative", "/h"}, "/h/.local/share/korlan"},
        {{"", "", "/h"}, "/h/.local/share/korlan"},
    };
    for (const auto& c : cases) EXPECT_EQ(frontend::work_folder_location(c.environment), c.folder);
}

TEST(WorkFolder, FirstStartCopiesTheInstallationAndLaterStartsKeepEdits) {
    TempFolder root;
    const fs::path installation = root.path() / "share";
    const fs::path work = root.path() / "home" / "korlan";
    fs::create_directories(installation);
    root.write("share/run.sh", "#!/bin/sh\n");
    root.write("share/ISOTOPES.DAT", "Co60\r\n");

    ASSERT_EQ(frontend::prepare_work_folder(work, installation), "");
    EXPECT_TRUE(fs::is_directory(work / "SPECTRA"));
    EXPECT_EQ(root.read("home/korlan/run.sh"), "#!/bin/sh\n");
    EXPECT_EQ(root.read("home/korlan/isotopes.dat"), "Co60\r\n");
    EXPECT_NE(fs::status(work / "run.sh").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_NE(fs::status(work / "run.sh").permissions() & fs::perms::owner_write, fs::perms::none);

    root.write("home/korlan/isotopes.dat", "Cs137\r\n");
    fs::remove(work / "SPECTRA");
    fs::create_directory(work / "spectra");
    ASSERT_EQ(frontend::prepare_work_folder(work, installation), "");
    EXPECT_EQ(root.read("home/korlan/isotopes.dat"), "Cs137\r\n");
    EXPECT_FALSE(fs::exists(work / "SPECTRA"));  // the folder in another letter case serves
}

TEST(WorkFolder, AFolderThatCannotBeMadeIsAMessage) {
    TempFolder root;
    root.write("file", "x");
    EXPECT_NE(frontend::prepare_work_folder(root.path() / "file" / "korlan", root.path()), "");
}

TEST(ScriptLaunch, InATerminalWhenThereIsOneAndWithTheProgramsBesideUs) {
    TempFolder root;
    root.write("simulate", "");
    fs::permissions(root.path() / "simulate", fs::perms::owner_all);
    const fs::path script = "/work/run.sh";

    auto command = frontend::script_launch_command(script, "/work", fs::path("/usr/bin/x-terminal-emulator"),
                                                   root.path());
    EXPECT_EQ(command.program, "/usr/bin/x-terminal-emulator");
    EXPECT_EQ(command.arguments, (std::vector<std::string>{"-e", "/work/run.sh"}));
    EXPECT_EQ(command.working_folder, "/work");
    ASSERT_EQ(command.environment.size(), 1u);  // no korlan there yet
    EXPECT_EQ(command.environment[0].first, "SIMULATE");
    EXPECT_EQ(command.environment[0].second, (root.path() / "simulate").string());

    command = frontend::script_launch_command(script, "/work", std::nullopt, "");
    EXPECT_EQ(command.program, "/work/run.sh");
    EXPECT_TRUE(command.arguments.empty());
    EXPECT_TRUE(command.environment.empty());
}

}  // namespace
