// QUIT asks first: a click beside YES goes back to the command loop, YES ends
// the program.
#include <gtest/gtest.h>

#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"
#include "test_fixtures.hpp"

namespace {

TEST(QuitCommand, NoReturnsToTheLoopAndYesEnds) {
    testing_support::TempFolder folder;
    folder.write("SIM.DAT", korlan_test::simulated_spectrum());
    folder.write("params.dat", "SIM.DAT\r\n");
    korlan_test::RunOptions options;
    // QUIT, a click in the plot (no); a read-out proves the loop runs; QUIT, YES.
    options.script = "key F2\nclick 575 28\nclick 300 300\nclick 300 200\nclick 575 28\nclick 573 461\n";
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
    const std::string question = "ARE YOU SURE YOU WANT TO QUIT? (Y/N)";
    const auto first = messages.find(question);
    ASSERT_NE(first, std::string::npos) << messages;
    const auto readout = messages.find("CHANNEL NO:", first);
    EXPECT_NE(readout, std::string::npos) << messages;
    EXPECT_NE(messages.find(question, readout), std::string::npos) << messages;
}

TEST(QuitCommand, YesAtOnceEnds) {
    testing_support::TempFolder folder;
    folder.write("SIM.DAT", korlan_test::simulated_spectrum());
    folder.write("params.dat", "SIM.DAT\r\n");
    korlan_test::RunOptions options;
    options.script = "key F2\nclick 575 28\nclick 573 461\n";
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    EXPECT_EQ(run.status, 0) << "the program went on after YES: " << run.output;
}

}  // namespace
