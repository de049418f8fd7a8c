// The FIT command in the whole program: korlan started headless on a Co-60
// spectrum file, START ANALYSIS, FIT with two limits and two peaks, RECORD
// IN FILE, then QUIT.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "analysis/app/tests/korlan_runner.hpp"
#include "analysis/peaks/tests/fit_session_support.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using namespace fit_test;

// 1024 channels from 1000.5 keV at 0.5 keV a channel: the lines at channels 346.5 and 665.
const SpectrumSpec kSpec{"CO60.DAT", 1000.0f, 0.5f, 1024};

std::string spectrum_file() {
    std::ostringstream text;
    text << "1024 1.9\r\n1000.0 0.5 0.0\r\n";
    for (int ch = 1; ch <= 1024; ++ch) text << simulated_counts(kSpec, ch) << (ch % 10 == 0 ? "\r\n" : " ");
    text << "\r\n";
    return text.str();
}

std::string click_at(int channel) {
    const int x = 68 + static_cast<int>(std::lround((channel - 1.5) * 511.0 / 1023.0));
    return "click " + std::to_string(x) + " 300\n";
}

TEST(FitSessionRoad, RecordedLinesOfTheSpectrumFileAtQuit) {
    testing_support::TempFolder folder;
    folder.write("CO60.DAT", spectrum_file());
    folder.write("params.dat", "CO60.DAT\r\n");
    korlan_test::RunOptions options;
    options.script = "key F2\n" + click_fit_cell() + click_at(300) + click_at(710) + click_at(346) + click_at(665) +
                     click_fit_cell() + kRecord + "click 575 28\nclick 573 461\n";
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string messages = korlan_test::read_file(folder.path() / "messages.log");
    EXPECT_NE(messages.find("MARK UP TO 18 PEAKS AND CLICK [FIT]"), std::string::npos) << messages;
    EXPECT_NE(messages.find("CHI="), std::string::npos);
    std::istringstream report(folder.read("CO60.$RS"));
    int records = 0;
    for (std::string line; std::getline(report, line);) {
        if (line.empty() || line[0] == '=' || line.size() < 79) continue;
        const double energy = std::stod(line.substr(0, 8));
        EXPECT_NEAR(energy, kCo60[records % 2].energy, 0.1) << line;
        ++records;
    }
    EXPECT_EQ(records, 2);
}

}  // namespace
