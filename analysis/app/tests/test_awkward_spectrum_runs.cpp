// Spectra that are valid files but awkward for the display: a spectrum of one
// channel overlaid on another, and calibrations whose energies leave the range
// of 32-bit reals or whose slope is too small to divide by. korlan run
// headless on each must end only because its script ran out, never by a
// bounds check or (in the sanitizer build) by undefined behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korlan_runner.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

std::string plain_spectrum(int channels, const std::string& calibration, int counts) {
    std::string text = std::to_string(channels) + "\r\n" + calibration + "\r\n";
    for (int ch = 1; ch <= channels; ++ch)
        text += std::to_string(counts + ch % 7) + (ch % 10 == 0 || ch == channels ? "\r\n" : " ");
    return text;
}

const std::string kLoadA = "click 120 15\ntype A.DAT\nkey Enter\n";
const std::string kLoadAB = "click 120 15\ntype A.DAT\nkey Enter\ntype B.DAT\nkey Enter\n";
const std::string kStart = "key Esc\nkey F2\n";
// Bar cells: OVL (row 2), the spectrum selector (row 2), ADD (row 2).
const std::string kOverlay = "click 90 29\n", kSelectorUp = "click 125 29\n", kAdd = "click 58 29\n";
const std::string kPlotClick = "click 300 250\n";

struct AwkwardCase {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;
    std::string steps;
};

TEST(AwkwardSpectrumRuns, EndOnlyWhenTheScriptRunsOut) {
    const std::string wide = plain_spectrum(1024, "0 1 0", 40);
    const AwkwardCase cases[] = {
        {"a one-channel spectrum in the overlay",
         {{"A.DAT", wide}, {"B.DAT", "1\r\n2000 1 0\r\n5\r\n"}},
         kLoadAB + kStart + kOverlay + kSelectorUp + kPlotClick + kSelectorUp + kOverlay},
        {"a one-channel spectrum in an overlay for all, then EXP",
         {{"A.DAT", wide}, {"B.DAT", "1\r\n2000 1 0\r\n5\r\n"}},
         kLoadAB + kStart + "rclick 90 29\nclick 258 29\nclick 258 10\n" + kPlotClick},
        {"energies falling to minus infinity, a click in the plot",
         {{"A.DAT", plain_spectrum(1024, "0 1 -1e38", 40)}}, kLoadA + kStart + kPlotClick},
        {"energies rising to infinity", {{"A.DAT", plain_spectrum(1024, "0 1 1e38", 40)}}, kLoadA + kStart},
        {"an offset and a curvature near the largest real",
         {{"A.DAT", plain_spectrum(1024, "1e38 1 3.4e38", 40)}}, kLoadA + kStart + kPlotClick},
        {"an offset near the largest real that the loader keeps",
         {{"A.DAT", plain_spectrum(1024, "3e38 1 0", 40)}, {"B.DAT", wide}},
         kLoadAB + kStart + kPlotClick + kAdd + kPlotClick + kSelectorUp + kOverlay},
        {"a curvature that takes the last energies near the largest real",
         {{"A.DAT", plain_spectrum(1024, "0 1 3e32", 40)}, {"B.DAT", wide}},
         kLoadAB + kStart + kPlotClick + kAdd + kPlotClick + "click 258 29\nclick 258 10\n"},
        {"a slope below the smallest normal real, then ADD",
         {{"A.DAT", plain_spectrum(1024, "0 1e-45 -1e-30", 40)}, {"B.DAT", wide}},
         kLoadAB + kStart + kAdd + kPlotClick},
        {"a slope just above the smallest normal real, then ADD",
         {{"A.DAT", plain_spectrum(1024, "0 2e-38 0", 40)}, {"B.DAT", wide}},
         kLoadAB + kStart + kAdd + kPlotClick + kSelectorUp + kOverlay},

    };
    for (const AwkwardCase& c : cases) {
        testing_support::TempFolder folder;
        for (const auto& [name, text] : c.files) folder.write(name, text);
        korlan_test::RunOptions options;
        options.script = c.steps;
        const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, 3) << c.what << "\n" << run.output;
        EXPECT_EQ(run.output.find("outside"), std::string::npos) << c.what << "\n" << run.output;
    }
}

}  // namespace
