// The session probe driven by input scripts: what it drew is read back from
// its snapshots, what it received from its message log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/child_process.hpp"
#include "platform/tests/png_reader.hpp"

namespace {

namespace fs = std::filesystem;
using platform::process_test::ChildResult;
using platform::process_test::Environment;
using platform::process_test::TempFolder;
using platform::png_test::read_indexed_png;
using platform::process_test::read_text_file;

// What one finished probe run left behind: the child's outcome and its whole message log. The log
// stays empty when a test fills in the result by itself.
struct ProbeRun {
    ChildResult result;
    std::string log;
};

// Runs the probe in `folder` on the script, with its log and final snapshot there.
ProbeRun run_probe(const fs::path& folder, const std::string& script, Environment extra = {}) {
    ProbeRun run;
    // Binary mode keeps a "\r\n" in the script exactly as written. The stream is a temporary, so
    // it is closed and flushed at the end of this statement, before the child opens the file.
    std::ofstream(folder / "input.txt", std::ios::binary) << script;
    // The names are relative, so the child must run with `folder` as its working folder for the
    // log and snapshots to turn up where the tests read them.
    Environment environment = {{"KORLAN_SCRIPT", "input.txt"},
                               {"KORLAN_MESSAGE_LOG", "messages.log"},
                               {"KORLAN_SNAPSHOT", "final.png"}};
    environment.insert(environment.end(), extra.begin(), extra.end());
    run.result = platform::process_test::run_child(KORLAN_PROBE_PATH, folder, environment);
    // The log can be read only now, after the child has ended.
    run.log = read_text_file(folder / "messages.log");
    return run;
}

// Comment and blank lines, a "\r\n" line end and steps that send no message are mixed into the
// script, so the log also shows that they add nothing to the input.
TEST(SessionProbe, ScriptedKeysAndClicksAreDrawnAndLoggedInOrder) {
    const TempFolder folder("keys-clicks");
    const ProbeRun run = run_probe(folder.path(),
                                   "# one of each kind of input\n"
                                   "key a\n"
                                   "\n"
                                   "click 100 200\n"
                                   "snapshot mid.png\n"
                                   "rclick 300 150\r\n"
                                   "press 50 60 both\n"
                                   "release\n"
                                   "key F1\n"
                                   "key Esc\n");
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 0) << run.result.error_output;
    // Buttons are logged as 1 for left, 2 for right and 3 for both (1 + 2). The snapshot and
    // release steps leave no line, and F1 comes as an extended code instead of a character.
    EXPECT_EQ(run.log,
              "backend headless\nkey 97\nclick 100 200 1\nclick 300 150 2\nclick 50 60 3\n"
              "extended 59\nkey 27\nquit\n");

    // The snapshot step comes after the click's release and before the right click.
    const auto mid = read_indexed_png((folder.path() / "mid.png").string());
    ASSERT_TRUE(mid.ok);
    // The size is settled before the pixel checks, since a point such as (0, 479) has a meaning
    // only in a picture of full height.
    ASSERT_EQ(mid.width, 640);
    ASSERT_EQ(mid.height, 480);
    EXPECT_EQ(mid.index_at(5, 5), 1);      // start picture: blue bar
    EXPECT_EQ(mid.index_at(0, 479), 7);    // and its frame
    // A key's colour is its code modulo 15 plus 1, which stays within 1 to 15 and so never equals
    // the black background: 97 gives 7 + 1 = 8.
    EXPECT_EQ(mid.index_at(10, 60), 97 % 15 + 1);
    EXPECT_EQ(mid.index_at(100, 200), 14);
    EXPECT_EQ(mid.index_at(103, 200), 14);
    EXPECT_EQ(mid.index_at(101, 201), 0);  // the pointer shown meanwhile is no part of the picture
    // The right click at this point follows the snapshot step, so its mark must not be there yet;
    // the final snapshot has it in colour 10.
    EXPECT_EQ(mid.index_at(300, 150), 0);

    const auto final = read_indexed_png((folder.path() / "final.png").string());
    ASSERT_TRUE(final.ok);
    EXPECT_EQ(final.index_at(300, 150), 10);
    // Three pixels above the press at (50, 60). Colour 13 belongs to both buttons, against 14 for
    // left and 10 for right.
    EXPECT_EQ(final.index_at(50, 57), 13);
    EXPECT_EQ(final.index_at(24, 80), 12);  // F1 arrived as an extended key, as the second key
}

// Status 3 sets a script that ran out apart from a normal end (0) and a failed start (2).
TEST(SessionProbe, ScriptEndingWhileTheProgramWaitsExitsWithStatusThree) {
    const TempFolder folder("ends-early");
    const ProbeRun run = run_probe(folder.path(), "key b\n");
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 3);
    EXPECT_NE(run.result.error_output.find("korlan: input script ended while the program waits for input"),
              std::string::npos);
    // Then the way out of a closed window: Escape for every wait, and the quit.
    EXPECT_EQ(run.log, "backend headless\nkey 98\nkey 27\nquit\n");
    // The snapshot shows the screen as the script left it.
    const auto final = read_indexed_png((folder.path() / "final.png").string());
    ASSERT_TRUE(final.ok);
    EXPECT_EQ(final.index_at(15, 65), 98 % 15 + 1);
}

// A script holding nothing but a comment is still a valid one: the start succeeds, and the run
// ends with status 3 instead of 2.
TEST(SessionProbe, EmptyScriptEndsAtTheFirstWait) {
    const TempFolder folder("empty");
    const ProbeRun run = run_probe(folder.path(), "# nothing\n");
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 3);
}

TEST(SessionProbe, ScriptThatCannotBeUsedStopsTheStart) {
    struct Case {
        const char* name;
        const char* script;  // nullptr: no script file at all
        const char* message;
    };
    const Case cases[] = {
        {"bad-key", "key a\nkey F13\n", "input script line 2: unknown key \"F13\""},
        {"bad-verb", "jump 3 4\n", "input script line 1: unknown command \"jump\""},
        {"missing", nullptr, "cannot read input script \"input.txt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder(c.name);
        ProbeRun run;
        if (c.script != nullptr) {
            run = run_probe(folder.path(), c.script);
        } else {
            // run_probe always writes input.txt, so the case without a file has to start the child
            // directly.
            run.result = platform::process_test::run_child(KORLAN_PROBE_PATH, folder.path(), {{"KORLAN_SCRIPT", "input.txt"}});
        }
        ASSERT_FALSE(run.result.timed_out);
        EXPECT_EQ(run.result.exit_status, 2);
        EXPECT_NE(run.result.error_output.find(c.message), std::string::npos) << run.result.error_output;
        EXPECT_EQ(run.log, "");  // nothing ran
    }
}

// Each "key t" makes the probe log the time, so two of them around a wait show how far the clock
// went.
TEST(SessionProbe, WaitMovesTheVirtualClock) {
    struct Case {
        const char* name;
        Environment environment;
        const char* expected_log;
    };
    // The first reading is exactly the start time, so starting up costs no virtual time. The wait
    // then adds 2.5 seconds: 23:59:59.00 becomes 00:00:01.50, and the date must move on to
    // 2026-01-06 with it.
    const Case cases[] = {
        {"clock-default", {},
         "backend headless\nkey 116\ntime 14:00:00.00 2026-12-27\nkey 116\ntime 14:00:02.50 2026-12-27\n"
         "key 27\nquit\n"},
        {"clock-midnight", {{"KORLAN_CLOCK", "2026-01-05 23:59:59"}},
         "backend headless\nkey 116\ntime 23:59:59.00 2026-01-05\nkey 116\ntime 00:00:01.50 2026-01-06\n"
         "key 27\nquit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder(c.name);
        const ProbeRun run = run_probe(folder.path(), "key t\nwait 2.5\nkey t\nkey Esc\n", c.environment);
        ASSERT_FALSE(run.result.timed_out);
        EXPECT_EQ(run.result.exit_status, 0) << run.result.error_output;
        EXPECT_EQ(run.log, c.expected_log);
    }
}

// The space inside the typed text is input too and arrives as 32. Ω becomes the single byte 151
// and ώ becomes 233, however many bytes they take in the script; Ctrl+B arrives as 2, the letter's
// place in the alphabet.
TEST(SessionProbe, TypedTextArrivesOneCharacterAStepInCodePage737) {
    const TempFolder folder("type");
    const ProbeRun run = run_probe(folder.path(), "type aΩ ώ\nkey Ctrl+B\nkey Esc\n");
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 0) << run.result.error_output;
    EXPECT_EQ(run.log, "backend headless\nkey 97\nkey 151\nkey 32\nkey 233\nkey 2\nkey 27\nquit\n");
}

TEST(SessionProbe, WithoutScriptOrDisplayTheStartFailsWithAHint) {
    const TempFolder folder("no-display");
    // SDL's own choice of driver, which may be an invisible display: never taken unasked.
    const ChildResult result = platform::process_test::run_child(
        KORLAN_PROBE_PATH, folder.path(), {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, std::chrono::seconds(20));
    ASSERT_FALSE(result.timed_out);
    // An unusable script also ends with status 2, so only the message tells the two failures
    // apart.
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_NE(result.error_output.find("no display available (set KORLAN_SCRIPT for a headless run)"),
              std::string::npos)
        << result.error_output;
}

}  // namespace
