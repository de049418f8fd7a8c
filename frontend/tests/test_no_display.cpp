// quarveline where no window can be opened: a clear message and status 1,
// not Qt's abort.
#include <gtest/gtest.h>

#include "platform/tests/child_process.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
namespace process = platform::process_test;

struct NoDisplayCase {
    const char* what;
    // Added on top of the caller's environment once the variables in `removed` are gone, so an
    // empty list means that neither display variable is set.
    process::Environment settings;
    const char* named;  // how the message names the display variables
};

TEST(NoDisplay, SaysSoAndHowToGoOnAndEndsWithStatusOne) {
    // A display number nobody serves: no socket of that number.
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X31987"));
    const std::vector<NoDisplayCase> cases = {
        {"a stale DISPLAY", {{"DISPLAY", ":31987"}}, "DISPLAY=\":31987\", WAYLAND_DISPLAY not set"},
        {"no display variable", {}, "DISPLAY not set, WAYLAND_DISPLAY not set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so no work folder or error text carries over from the one
        // before.
        testing_support::TempFolder folder;
        process::ChildRun run;
        run.arguments = {KORLAN_FRONTEND_PROGRAM};
        run.settings = c.settings;
        run.settings.emplace_back("KORLAN_WORK_DIR", (folder.path() / "work").string());
        // The caller's own desktop would otherwise let the window open. The stale case also sets
        // DISPLAY, so it counts on removal coming before the settings.
        run.removed = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};
        run.errors = folder.path() / "errors.txt";
        const process::ChildResult result = process::run_program(run);
        // Ends the whole test, later cases included, as a killed child has no exit status worth
        // comparing.
        ASSERT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_status, 1) << result.error_output;
        // With no variable set this looks for "no display available (DISPLAY not set,
        // WAYLAND_DISPLAY not set); the dialog needs ...".
        EXPECT_NE(result.error_output.find(std::string("no display available (") + c.named +
                                           "); the dialog needs a desktop: start quarveline there"),
                  std::string::npos)
            << result.error_output;
        EXPECT_NE(result.error_output.find("korlan headless with KORLAN_SCRIPT"), std::string::npos);
        // A word from Qt's own message about a platform plugin that fails to load; finding it
        // means Qt got to its abort first.
        EXPECT_EQ(result.error_output.find("Reinstalling"), std::string::npos) << result.error_output;
    }
}

}  // namespace
