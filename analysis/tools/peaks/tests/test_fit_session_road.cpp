// The FIT command in the whole program: korlan started headless on a Co-60
// spectrum file, START ANALYSIS, FIT with two limits and two peaks, RECORD
// IN FILE, then QUIT.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/app/tests/korlan_runner.hpp"
#include "analysis/tools/peaks/tests/fit_session_support.hpp"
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

std::filesystem::path golden_folder() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// One session: FIT with the limits in the given order, two peaks, RECORD IN FILE, QUIT.
std::string report_after_session(bool right_to_left, std::string& messages) {
    testing_support::TempFolder folder;
    folder.write("CO60.DAT", spectrum_file());
    folder.write("params.dat", "CO60.DAT\r\n");
    korlan_test::RunOptions options;
    const std::string limits = right_to_left ? click_at(710) + click_at(300) : click_at(300) + click_at(710);
    options.script = "key F2\n" + click_fit_cell() + limits + click_at(346) + click_at(665) + click_fit_cell() +
                     kRecord + "click 575 28\nclick 573 461\n";
    const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
    EXPECT_EQ(run.status, 0) << run.output;
    messages = korlan_test::read_file(folder.path() / "messages.log");
    return folder.read("CO60.$RS");
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "a line without CR LF at the end";
    return lines;
}

TEST(FitSessionRoad, ReportAtQuitHoldsTheRecordedLinesUnderItsHeader) {
    std::string messages;
    const std::string forward = report_after_session(false, messages);
    EXPECT_NE(messages.find("MARK UP TO 18 PEAKS AND CLICK [FIT]"), std::string::npos) << messages;
    EXPECT_NE(messages.find("CHI="), std::string::npos);
    std::string ignored;
    EXPECT_EQ(report_after_session(true, ignored), forward);  // limits clicked right to left

    const std::vector<std::string> lines = lines_of(forward);
    ASSERT_EQ(lines.size(), 8u) << forward;
    EXPECT_EQ(lines[0], "==>" + std::string(22, ' ') + "DATA FROM FILE: CO60.DAT    " + std::string(23, ' ') + "<==");
    EXPECT_EQ(lines[2], std::string(79, '\xCD'));
    EXPECT_EQ(lines[3], " CENTROID +-    FWHM   NET AREA    +-    BACKGROUND  DATE/TIME    CENTROID  CHI");
    EXPECT_EQ(lines[5], lines[2]);
    for (int k = 0; k < 2; ++k) {
        const std::string& record = lines[static_cast<std::size_t>(6 + k)];
        ASSERT_EQ(record.size(), 79u);
        EXPECT_NEAR(std::stod(record.substr(0, 8)), kCo60[k].energy, 0.1) << record;
        const double area = std::stod(record.substr(20, 11)), error = std::stod(record.substr(31, 7));
        EXPECT_LE(std::fabs(area - kCo60[k].counts), 3.0 * error) << record;
        EXPECT_NEAR(std::stod(record.substr(63, 11)), (kCo60[k].energy - 1000.0) / 0.5, 0.2) << record;
    }
    // The whole file as stored: the date of the virtual clock, the sort, the fields.
    const std::string expected = korlan_test::read_file(golden_folder() / "CO60.$RS");
    EXPECT_FALSE(expected.empty()) << "stored report missing under " << golden_folder();
    EXPECT_EQ(forward, expected);
}

}  // namespace
