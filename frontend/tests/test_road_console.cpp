// Without a terminal window the road's console shows in a window of ours, on
// Qt's offscreen platform: our run.sh drives the real simulate and a
// stand-in for korlan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <functional>

#include "frontend/core/script_launch.hpp"
#include "frontend/core/work_folder.hpp"
#include "frontend/qt/qt_services.hpp"
#include "frontend/tests/offscreen_application.hpp"
#include "frontend/tests/road_params.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

using frontend::testing::kSimulate;

[[maybe_unused]] const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new frontend::testing::OffscreenApplication);

// Runs the event loop until `done` holds or a minute has passed.
bool wait_until(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

class RoadConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kSimulate) GTEST_SKIP() << "the simulate program is not part of this build";
        work = root.path() / "work";
        ASSERT_EQ(frontend::prepare_work_folder(work, KORLAN_BUILD_DATA_DIR), "");
        // Stands in for korlan: records that it ran, and holds the road
        // open until the test lets it go.
        root.write("korlan",
                   "#!/bin/sh\n"
                   "echo ran > korlan_ran.txt\n"
                   "while [ ! -f \"$KORLAN_TEST_GO\" ]; do sleep 0.05; done\n");
        fs::permissions(root.path() / "korlan", fs::perms::owner_all);
    }

    // What the dialog writes for the Ge defaults, Co-60 and the given diameter.
    void write_params(const char* diameter) { frontend::testing::write_road_params(work, "Co60", diameter); }

    // The road as OK starts it without a terminal.
    frontend::RoadConsole& start_road() {
        frontend::LaunchCommand command = frontend::script_launch_command(work / "run.sh", work, std::nullopt, "");
        command.environment = {{"KORLAN_SIMULATE_PROGRAM", kSimulate},
                               {"KORLAN_ANALYSIS_PROGRAM", (root.path() / "korlan").string()},
                               {"KORLAN_DOS_DIR", KORLAN_BUILD_DATA_DIR},
                               {"KORLAN_TEST_GO", (root.path() / "go").string()}};
        EXPECT_TRUE(launcher.start(command));
        EXPECT_NE(launcher.console(), nullptr);
        return *launcher.console();
    }

    testing_support::TempFolder root;
    fs::path work;
    frontend::QtLauncher launcher;
};

TEST_F(RoadConsoleTest, ARefusedSimulationStaysOnTheScreenWithItsReasonUntilClosed) {
    write_params("150");  // the dialog lets a Ge diameter of 150 cm through; the simulator refuses it
    frontend::RoadConsole& console = start_road();
    ASSERT_TRUE(wait_until([&] { return !console.running(); }));

    const std::string shown = console.text().toStdString();
    EXPECT_NE(shown.find(" WRONG INPUT DATA !!!"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" THE SIMULATION FAILED\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Error! The script run.sh ended with status 1. Its console is kept in " +
                         (work / "run.log").string() + "."),
              std::string::npos)
        << shown;
    EXPECT_FALSE(fs::exists(work / "SPECTRA" / "korlan_ran.txt"));
    EXPECT_EQ(console.status(), 1);

    // It stays for the user to read, however long.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    EXPECT_TRUE(console.isVisible());
    auto* close = console.findChild<QPushButton*>("Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->isEnabled());
    close->click();
    EXPECT_FALSE(console.isVisible());
}

TEST_F(RoadConsoleTest, TheConsoleShowsWhileTheRoadRunsAndAGoodEndClosesTheWindow) {
    write_params("3.5");
    frontend::RoadConsole& console = start_road();
    // While korlan runs, the simulator's console is already on the screen.
    ASSERT_TRUE(wait_until([&] { return console.text().contains(" THE SPECTRUM FILE IS: ROAD.STH"); }))
        << console.text().toStdString();
    EXPECT_TRUE(console.text().contains(" ENTER MULTIPLICATION FACTOR : "));
    ASSERT_TRUE(wait_until([&] { return fs::exists(work / "SPECTRA" / "korlan_ran.txt"); }));
    EXPECT_TRUE(console.running());
    EXPECT_FALSE(console.close()) << "the window stays while the road runs";
    EXPECT_TRUE(console.isVisible());
    EXPECT_FALSE(console.findChild<QPushButton*>("Close")->isEnabled());

    root.write("go", "");
    ASSERT_TRUE(wait_until([&] { return !console.running(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(console.status(), 0);
    EXPECT_FALSE(console.isVisible());
    EXPECT_FALSE(console.text().contains("Error!")) << console.text().toStdString();
}

}  // namespace
