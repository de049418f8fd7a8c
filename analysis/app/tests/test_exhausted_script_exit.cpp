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

// Eight channels and a trailer: started 27-12/14:00, live time 3600 s.
const std::string kSpectrum =
    "8\r\n0.0 1.0\r\n1 2 3 4 5 6 7 8\r\n"
    "Acquisition started on      27-12/14:00\r\n"
    "Real time    3700\r\n"
    "Live time:               3600      s\r\n";

const std::string kRule(79, '\xCD');
const std::string kColumns = " CENTROID +-    FWHM   NET AREA    +-    BACKGROUND  DATE/TIME    CENTROID  CHI\r\n"
                             "    keV   keV    keV    Counts   Error     Counts                 CHANNELS\r\n";

std::string header(const std::string& line2) {
    return "==>" + std::string(22, ' ') + "DATA FROM FILE: SPEC1.DAT   " + std::string(23, ' ') + "<==\r\n" + line2 +
           "\r\n" + kRule + "\r\n" + kColumns + kRule + "\r\n";
}

// Two fit records and an integration record (74 characters) of an earlier run.
const std::string kFit344 =
    "  344.30 0.05   1.90      12345    120        3456  26-12/10:00    344.300  1.2";
const std::string kFit122 =
    "  121.80 0.04   1.70      23456    160        4567  26-12/10:01    121.800  0.9";
const std::string kIntegration245 = "  244.70            " "       2660     75         440  26-12/10:02    244.700";

// Left by an earlier run: finished once (then under another calibration), and
// appended to again, so its records are out of order.
const std::string kOldReport =
    header(" STARTED ON 26-12/09:00,  ELAPSED LIVE TIME:   1800 sec,  A=   5.000 B=  2.0000 C=  0.0000") + kFit344 +
    "\r\n" + kFit122 + "\r\n" + kIntegration245 + "\r\n";

// Finished at exit: this run's header, the records by energy, each 79 characters.
const std::string kFinishedReport =
    header(" STARTED ON 27-12/14:00,  ELAPSED LIVE TIME:   3600 sec,  A=   0.000 B=  1.0000 C=  0.0000") + kFit122 +
    "\r\n" + kIntegration245 + std::string(5, ' ') + "\r\n" + kFit344 + "\r\n";

struct Ending {
    int status = -1;
    bool listing_left = true;
    std::string report;
};

Ending run_to_the_end(const std::string& steps) {
    testing_support::TempFolder folder;
    folder.write("SPEC1.DAT", kSpectrum);
    folder.write("SPEC1.$RS", kOldReport);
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
    ASSERT_EQ(kFit344.size(), 79u);
    ASSERT_EQ(kIntegration245.size(), 74u);
    struct Case {
        std::string steps;
        const std::string& report;  // the report after the run
    };
    // Without START ANALYSIS (F2 in the spectrum panel) no report is opened,
    // so the old one stays as it was.
    const Case cases[] = {
        {"", kOldReport},
        {"key F2\n", kFinishedReport},
        {"key F2\nclick 300 250\n", kFinishedReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const Ending closed = run_to_the_end(c.steps + "close\n");
        ASSERT_EQ(closed.status, 0);
        EXPECT_EQ(closed.report, c.report);
        const Ending ran_out = run_to_the_end(c.steps);
        EXPECT_EQ(ran_out.status, 3);
        EXPECT_FALSE(ran_out.listing_left);
        EXPECT_EQ(ran_out.report, c.report);
    }
}

}  // namespace
