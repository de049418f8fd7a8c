// A spectrum file that cannot be read after START ANALYSIS ends the program
// (status 6) only once the reports of the analysis are finished as at a
// normal exit; standard error names the file and its line.
#include <gtest/gtest.h>

#include <string>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kDataFileMessage =
    "  >>> ERROR IN YOUR DATA FILE. PLEASE CHECK\n"
    "            EXECUTION TERMINATED\n";

// A record of 79 characters: the energy in columns 1-8, the channel in 64-74.
std::string record(const std::string& energy8, const std::string& channel11) {
    std::string line = energy8 + " old record";
    line.resize(63, ' ');
    return line + channel11 + "  1.0";
}

korlan_test::RunResult run_keeping_errors(const testing_support::TempFolder& folder, const std::string& script) {
    korlan_test::RunOptions options;
    options.keep_errors = true;
    options.script = script;
    return korlan_test::run_korlan(folder.path(), options);
}

TEST(LoadFailureExit, TheReportsAreFinishedBeforeTheDataFileMessage) {
    testing_support::TempFolder folder;
    folder.write("SPEC1.DAT", "8\n0.0 1.0\n1 2 3 4 5 6 7 8\n");
    folder.write("SPEC2.DAT", "8\n0.0 1.0\n8 7 6 5 4 3 2 1\n");
    folder.write("BAD.DAT", "8\n0.0 1.0\n1 2 3 4 x 6 7 8\n");
    folder.write("params.dat", "SPEC1.DAT\r\n");
    // SPEC1's report from an earlier run, edited elsewhere: CR line ends.
    const std::string high = record("    6.00", "      6.000"), low = record("    2.00", "      2.000");
    folder.write("SPEC1.$RS", high + "\r" + low + "\r");
    // SPEC1 handed over, SPEC2 typed, START ANALYSIS, NEW, then the bad file.
    const korlan_test::RunResult run =
        run_keeping_errors(folder, "type SPEC2.DAT\nkey Enter\nkey F2\nclick 90 10\ntype BAD.DAT\nkey Enter\n");

    EXPECT_EQ(run.status, 6);
    EXPECT_EQ(run.output, kDataFileMessage);
    EXPECT_EQ(run.errors, "korlan: spectrum file BAD.DAT, line 3: a count that is no whole number\n");
    const std::string report = folder.read("SPEC1.$RS");
    EXPECT_EQ(report.rfind("==>                      DATA FROM FILE: SPEC1.DAT", 0), 0u) << report;
    const std::size_t at_low = report.find(low + "\r\n"), at_high = report.find(high + "\r\n");
    EXPECT_NE(at_low, std::string::npos) << report;
    EXPECT_NE(at_high, std::string::npos) << report;
    EXPECT_LT(at_low, at_high);
    EXPECT_FALSE(folder.exists("SPEC2.$RS"));  // empty: deleted as at a normal exit
    EXPECT_FALSE(folder.exists("TEMPL"));
    EXPECT_EQ(folder.read("BAD.DAT"), "8\n0.0 1.0\n1 2 3 4 x 6 7 8\n");
}

TEST(LoadFailureExit, StandardErrorNamesTheFileAndTheLine) {
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"a bad count", "20 2.0\n0 1 0\n1 2 3 4 5 6 7 8 9 10\n11 12 ? 14\n",
         "spectrum file BAD.DAT, line 4: a count that is no whole number"},
        {"no calibration line", "\n20 2.0\n", "spectrum file BAD.DAT, line 3: the file ends before its calibration line"},
        {"no spectrum at all", "no counts here\n",
         "spectrum file BAD.DAT, line 1: no spectrum header (a plain header, or a \"Conversion \" line) up to it"},
        {"an empty file", "",
         "spectrum file BAD.DAT, line 1: no spectrum header (a plain header, or a \"Conversion \" line) up to it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        folder.write("BAD.DAT", c.text);
        const korlan_test::RunResult run = run_keeping_errors(folder, "key F1\ntype BAD.DAT\nkey Enter\n");
        EXPECT_EQ(run.status, 6);
        EXPECT_EQ(run.output, kDataFileMessage);
        EXPECT_EQ(run.errors, "korlan: " + c.error + "\n");
    }
}

}  // namespace
