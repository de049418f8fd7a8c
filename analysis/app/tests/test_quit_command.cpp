// QUIT asks first: a click beside YES goes back to the command loop, YES ends
// the program.
#include <gtest/gtest.h>

#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_fixtures.hpp"

namespace {

struct QuitRun {
    int status = -1;
    std::string messages;
};

QuitRun run_after_start(const std::string& steps) {
    testing_support::TempFolder folder;
    folder.write("SIM.DAT", korlan_test::simulated_spectrum());
    folder.write("params.dat", "SIM.DAT\r\n");
    korlan_test::RunOptions options;
    options.script = "key F2\n" + steps;
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    return {run.status, korlan_test::read_file(folder.path() / "messages.log")};
}

const std::string kQuestion = "ARE YOU SURE YOU WANT TO QUIT? (Y/N)";

TEST(QuitCommand, NoReturnsToTheLoopAndYesEnds) {
    // QUIT, a click in the plot (no); a read-out proves the loop runs; QUIT, YES.
    const QuitRun run = run_after_start("click 575 28\nclick 300 300\nclick 300 200\nclick 575 28\nclick 573 461\n");
    EXPECT_EQ(run.status, 0) << "the script ran out";
    const auto first = run.messages.find(kQuestion);
    ASSERT_NE(first, std::string::npos) << run.messages;
    const auto readout = run.messages.find("CHANNEL NO:", first);
    EXPECT_NE(readout, std::string::npos) << run.messages;
    EXPECT_NE(run.messages.find(kQuestion, readout), std::string::npos) << run.messages;
}

TEST(QuitCommand, YesAtOnceEnds) {
    EXPECT_EQ(run_after_start("click 575 28\nclick 573 461\n").status, 0) << "the program went on after YES";
}

}  // namespace
