// korlan run headless on spectra whose numbers lie near the limits of 32 bits:
// counts on a baseline of 1.5e9 analysed by APA and API, and X-ray lists for
// an offset of -1e30 keV or a FWHM of -1e30 or 1e6 keV. Each run ends only
// because its script ran out (in the sanitizer build: with no undefined
// behaviour) and gives the results a sound spectrum would.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/app/tests/korlan_runner.hpp"
#include "analysis/tools/identify/tests/results_file_lines.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

// A plain spectrum: `header` and `calibration` lines, then the counts.
std::string plain_spectrum(const std::string& header, const std::string& calibration,
                           const std::vector<long long>& counts) {
    std::string text = header + "\r\n" + calibration + "\r\n";
    for (std::size_t i = 0; i < counts.size(); ++i)
        text += std::to_string(counts[i]) + ((i + 1) % 10 == 0 || i + 1 == counts.size() ? "\r\n" : " ");
    return text;
}

// Gaussians of `height` and the FWHM the identification expects (1.5 keV
// at 1332.5 keV) on `baseline`, 4096 channels of 0.5 keV.
constexpr double kFwhmKev = 1.5, kKevPerChannel = 0.5, kHeight = 3.0e6;
const double kPeaksKev[] = {500.0, 1000.0};

double width_channels(double energy_kev) {
    return kFwhmKev * (0.68 + 0.32 * energy_kev / 1332.5) / kKevPerChannel / 1.665109;
}

std::vector<long long> peaks_on(double baseline) {
    std::vector<long long> counts(4096);
    for (int ch = 1; ch <= 4096; ++ch) {
        double y = baseline;
        for (const double e : kPeaksKev) y += kHeight * std::exp(-std::pow((ch - e / kKevPerChannel) / width_channels(e), 2));
        counts[static_cast<std::size_t>(ch - 1)] = static_cast<long long>(y + 0.5);
    }
    return counts;
}

using identify_test::lines_of;

const std::string kLoad = "click 120 15\ntype S.DAT\nkey Enter\nkey Esc\nkey F2\n";
// The FIT value cell stepped back from DEF: once to API, twice to APA; then FIT.
const std::string kApi = "rclick 452 29\nclick 452 10\n", kApa = "rclick 452 29\nrclick 452 29\nclick 452 10\n";

TEST(HostileNumberRuns, PeaksOnABaselineNearTwoToThe31AreFoundAtTheirEnergies) {
    struct Kind {
        const char* steps;
        const char* file;
        std::size_t area_column;
    };
    for (const Kind& kind : {Kind{kApi.c_str(), "S.INT", 12}, Kind{kApa.c_str(), "S.FIT", 20}}) {
        SCOPED_TRACE(kind.file);
        const testing_support::TempFolder folder;
        folder.write("S.DAT", plain_spectrum("4096 1.5", "0 0.5 0", peaks_on(1.5e9)));
        folder.write("GAMALIST", "         2\r\n     500.000  Ln500 \r\n    1000.000  Ln1000\r\n");
        korlan_test::RunOptions options;
        options.script = kLoad + kind.steps + "wait 1\n";
        const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, 3) << run.output;
        const std::vector<std::string> lines = lines_of(folder.read(kind.file));
        ASSERT_EQ(lines.size(), 2u) << folder.read(kind.file);
        const char* names[] = {"==>   Ln500", "==>   Ln1000"};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(std::stod(lines[i].substr(0, 12)), kPeaksKev[i], 0.1) << lines[i];
            const double area = kHeight * width_channels(kPeaksKev[i]) * std::sqrt(M_PI);
            EXPECT_NEAR(std::stod(lines[i].substr(kind.area_column, 10)), area, 0.05 * area) << lines[i];
            EXPECT_NE(lines[i].find(names[i]), std::string::npos) << lines[i];
        }
    }
}

// 1024 channels of 0.05 keV on 40 counts, with a peak of 2000 at channel 128.
std::vector<long long> xray_peak() {
    std::vector<long long> counts(1024);
    for (int ch = 1; ch <= 1024; ++ch)
        counts[static_cast<std::size_t>(ch - 1)] = 40 + ch % 7 + std::lround(2000.0 * std::exp(-std::pow((ch - 128) / 2.0, 2)));
    return counts;
}

TEST(HostileNumberRuns, XrayListsOfFarEnergiesAndWidths) {
    // ? then a click in the plot; IP from channel 110 to 146, no background
    // question answered, then the ? box, then no record.
    const std::string help_click = "click 530 10\nclick 300 250\n";
    const std::string ip_then_xrays = "click 420 29\nclick 122 250\nclick 300 250\nclick 140 250\nclick 530 10\n"
                                      "click 300 250\n";
    struct Case {
        const char* what;
        std::string header, calibration, steps;
        bool labels;  // lines near the peak are listed
    };
    const Case cases[] = {
        {"an offset of -1e30 keV, ? and a click", "1024 0.2", "-1e30 0.05 0", help_click, false},
        {"a header FWHM of -1e30 keV, ? and a click", "1024 -1e30", "0 0.05 0", help_click, true},
        {"a header FWHM of 1e6 keV, IP and the ? box", "1024 1e6", "0 0.05 0", ip_then_xrays, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::TempFolder folder;
        folder.write("S.DAT", plain_spectrum(c.header, c.calibration, xray_peak()));
        korlan_test::RunOptions options;
        options.script = kLoad + c.steps;
        const korlan_test::RunResult run = korlan_test::run_korlan(folder.path(), options);
        EXPECT_EQ(run.status, 3) << run.output;
        const bool none = folder.read("messages.log").find("NO IDENTIFICATION WAS POSSIBLE") != std::string::npos;
        EXPECT_EQ(none, !c.labels) << folder.read("messages.log");
    }
}

}  // namespace
