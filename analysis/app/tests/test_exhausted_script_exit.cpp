// A headless run whose script runs out leaves as a closed window does: the
// reports are finished and the scratch listing TEMPL is removed. Its exit
// status stays 3, so that a test still sees that the script ran out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

struct Ending {
    int status = -1;
    bool listing_left = true;
    std::string report;
};

Ending run_to_the_end(const std::string& steps) {
    testing_support::TempFolder folder;
    folder.write("SPEC1.DAT", "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
    folder.write("params.dat", "SPEC1.DAT\r\n");
    korlan_test::RunOptions options;
    options.script = steps;
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    Ending ending;
    ending.status = run.status;
    ending.listing_left = fs::exists(folder.path() / "TEMPL");
    if (fs::exists(folder.path() / "SPEC1.$RS")) ending.report = folder.read("SPEC1.$RS");
    return ending;
}

TEST(ExhaustedScriptExit, TakesTheClosedWindowsWayOutWithStatusThree) {
    for (const std::string& steps : {std::string(""), std::string("key F2\n"), std::string("key F2\nclick 300 250\n")}) {
        SCOPED_TRACE(steps);
        const Ending closed = run_to_the_end(steps + "close\n");
        ASSERT_EQ(closed.status, 0);
        const Ending ran_out = run_to_the_end(steps);
        EXPECT_EQ(ran_out.status, 3);
        EXPECT_FALSE(ran_out.listing_left);
        EXPECT_EQ(ran_out.report, closed.report);
    }
}

}  // namespace
