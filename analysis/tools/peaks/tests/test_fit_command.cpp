// The FIT command on a Co-60 germanium spectrum, driven by scripted clicks:
// limits in either order, the cut of a range over 512 channels, the
// calibration pass and a fit that cannot start.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/plot_windows.hpp"
#include "analysis/display/tests/fake_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/tools/peaks/tests/fit_session_support.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;

namespace {

using namespace fit_test;

constexpr int kLo = 2200, kHi = 2711;  // one channel a pixel

std::vector<std::string> report_lines(const testing_support::TempFolder& folder, const std::string& name) {
    std::istringstream in(folder.read(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct Recorded {
    double energy, error, fwhm, area, area_error, background, channel;
};
Recorded parse_record(const std::string& r) {
    return {std::stod(r.substr(0, 8)),   std::stod(r.substr(8, 5)),   std::stod(r.substr(13, 7)),
            std::stod(r.substr(20, 11)), std::stod(r.substr(31, 7)),  std::stod(r.substr(38, 12)),
            std::stod(r.substr(63, 11))};
}

std::string two_peak_script(bool right_to_left) {
    const std::string left = click_channel(2300, kLo, kHi), right = click_channel(2700, kLo, kHi);
    return (right_to_left ? right + left : left + right) + click_channel(2346, kLo, kHi) +
           click_channel(2665, kLo, kHi) + click_fit_cell() + kRecord;
}

headless_test::ChildRun fit_co60(const std::string& script, std::int16_t lo = kLo, std::int16_t hi = kHi) {
    return headless_test::run_headless(script, [lo, hi](std::ostream& out) {
        state::Records records;
        show_simulated_spectrum(records, lo, hi);
        run_fit(records, false);
        out << records.calibration_peak_channel << "\n";
    });
}

TEST(FitCommand, LimitsInEitherOrderGiveTheSameRecordsOfTheSimulatedLines) {
    testing_support::TempFolder folder;
    const auto forward = fit_co60(two_peak_script(false));
    ASSERT_EQ(forward.status, 0) << forward.messages;
    const std::vector<std::string> first = report_lines(folder, "CO60.$RS");
    std::filesystem::remove(folder.path() / "CO60.$RS");
    const auto backward = fit_co60(two_peak_script(true));
    ASSERT_EQ(backward.status, 0) << backward.messages;
    const std::vector<std::string> second = report_lines(folder, "CO60.$RS");

    ASSERT_EQ(first.size(), 2u) << forward.messages;
    EXPECT_EQ(first, second);
    EXPECT_NE(forward.messages.find("CHI="), std::string::npos);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(first[k].size(), 79u);
        const Recorded r = parse_record(first[k]);
        EXPECT_NEAR(r.energy, kCo60[k].energy, 0.1);
        EXPECT_LE(std::fabs(r.area - kCo60[k].counts), 3.0 * r.area_error);
        EXPECT_NEAR(r.fwhm, kFwhmKev, 0.1);
        EXPECT_NEAR(r.channel, line_channel(SpectrumSpec{}, k), 0.2);
        // Fitted together, each peak's error is at least the count of its net
        // and background areas; far apart, their covariance adds only a little.
        const double counting = std::floor(std::sqrt(r.area + r.background));
        EXPECT_GE(r.area_error, counting);
        EXPECT_LE(r.area_error, 1.05 * counting);
        // The background of a band 6 w and one channel wide, w the fitted width in channels.
        const double w = r.fwhm / 1.665109 / 0.5;
        EXPECT_NEAR(r.background, background_counts(kCo60[k].energy) * (6.0 * w + 1.0), 0.02 * r.background);
    }
    // The last record leaves its channel for the calibration.
    EXPECT_NEAR(std::stod(forward.lines.at(0)), parse_record(first[1]).channel, 0.01);
}

TEST(FitCommand, RangeOver512ChannelsIsCutWithTheBlinkingLine) {
    testing_support::TempFolder scratch;  // the runs open the spectrum's report in the current folder
    constexpr std::int16_t lo = 2000, hi = 3022;  // two channels a pixel
    const std::string marks = click_channel(2100, lo, hi) + click_channel(2700, lo, hi) +
                              click_channel(2346, lo, hi) + click_channel(2665, lo, hi) + click_fit_cell();
    const int low = map_pixel_to_channel(static_cast<std::int16_t>(column_of(2100, lo, hi)), 68, 579, hi, lo);
    const int cut_column = 68 + (low + 511 - lo) * 512 / (hi - lo + 1);
    {
        // Without a FWHM the fit fails and the screen keeps the last blink, red.
        const auto run = headless_test::run_headless(marks, [](std::ostream&) {
            state::Records records;
            show_simulated_spectrum(records, lo, hi);
            records.fit.reference_fwhm = 0.0f;
            run_fit(records, false);
        });
        ASSERT_EQ(run.status, 0);
        EXPECT_NE(run.messages.find("CHANNEL RANGE TOO HIGH !  => RE-ADJUSTED"), std::string::npos);
        EXPECT_NE(run.messages.find("GAUSS FIT FAILED"), std::string::npos);
        for (int y = 60; y <= 420; y += 40) EXPECT_EQ(run.pixel(cut_column, y), 4) << y;
        EXPECT_NE(run.pixel(cut_column + 3, 100), 4);
    }
    testing_support::TempFolder folder;
    const auto run = fit_co60(marks + kRecord, lo, hi);
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto records = report_lines(folder, "CO60.$RS");
    ASSERT_EQ(records.size(), 1u);  // the peak beyond the cut is gone
    EXPECT_NEAR(parse_record(records[0]).energy, kCo60[0].energy, 0.1);
}

TEST(FitCommand, CalibrationPassReturnsThePeakChannelOrMinusOne) {
    testing_support::TempFolder scratch;  // the runs open the spectrum's report in the current folder
    const auto calibrate = [](const std::string& script) {
        return headless_test::run_headless(script, [](std::ostream& out) {
            state::Records records;
            show_simulated_spectrum(records, kLo, kHi);
            records.display.spinners.value[spinner_fit] = 4;
            const std::int16_t n = run_fit(records, false, 1);
            out << records.calibration_peak_channel << "\n" << n << "\n";
        });
    };
    const auto left = calibrate(click_fit_cell());
    ASSERT_EQ(left.status, 0);
    EXPECT_EQ(left.lines.at(0), "-1");
    EXPECT_NE(left.messages.find("MARK LEFT-RIGHT LIMITS OF CALIB PEAK OR [FIT] TO EXIT"), std::string::npos);

    // Limits around the first line; with no peak found the middle of the limits is the start.
    const auto peak = calibrate(click_channel(2330, kLo, kHi) + click_channel(2362, kLo, kHi));
    ASSERT_EQ(peak.status, 0) << peak.messages;
    EXPECT_NEAR(std::stod(peak.lines.at(0)), line_channel(SpectrumSpec{}, 0), 0.2);
    EXPECT_EQ(peak.lines.at(1), "1");  // the window was not changed
    EXPECT_EQ(peak.messages.find("INDIVIDUAL"), std::string::npos);
}

TEST(FitCommand, CalibrationWithoutPositiveSlopeFailsTheFit) {
    testing_support::TempFolder folder;
    const auto run = headless_test::run_headless(two_peak_script(false), [](std::ostream&) {
        state::Records records;
        show_simulated_spectrum(records, kLo, kHi);
        records.spectra.calibration.b[1] = 0.0f;
        run_fit(records, false);
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.messages.find("GAUSS FIT FAILED"), std::string::npos);
    EXPECT_EQ(folder.read("CO60.$RS"), "");  // opened at the start, nothing recorded
}

}  // namespace

namespace {

TEST(FitCommand, MessageLineClickBeforeTheLimitsTogglesTheTailedShape) {
    testing_support::TempFolder scratch;  // the runs open the spectrum's report in the current folder
    const auto run = headless_test::run_headless("click 560 461\n" + click_fit_cell(), [](std::ostream& out) {
        state::Records records;
        show_simulated_spectrum(records, kLo, kHi);
        records.fit.asymmetric_shape = false;
        run_fit(records, false);
        out << records.fit.asymmetric_shape << "\n";
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines.at(0), "1");
}

TEST(FitCommand, AutomaticPeaksAreFoundOrMarkedByHand) {
    testing_support::TempFolder scratch;  // the runs open the spectrum's report in the current folder
    const auto automatic = [](const std::string& script) {
        return headless_test::run_headless(script, [](std::ostream&) {
            state::Records records;
            show_simulated_spectrum(records, kLo, kHi);
            records.display.spinners.value[spinner_fit] = 2;
            records.display.spinners.value[spinner_pf] = 3;
            run_fit(records, false);
        });
    };
    {
        // Both lines found between the limits: the fit follows at once.
        testing_support::TempFolder folder;
        const auto run = automatic(click_channel(2700, kLo, kHi) + click_channel(2300, kLo, kHi) + kRecord);
        ASSERT_EQ(run.status, 0) << run.messages;
        const auto records = report_lines(folder, "CO60.$RS");
        ASSERT_EQ(records.size(), 2u);
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(parse_record(records[k]).energy, kCo60[k].energy, 0.1);
    }
    // Between the lines there is nothing to find: the peaks are marked by hand
    // (here none, so FIT ends the command).
    const auto run = automatic(click_channel(2420, kLo, kHi) + click_channel(2580, kLo, kHi) + click_fit_cell());
    ASSERT_EQ(run.status, 0) << run.messages;
    const auto impossible = run.messages.find("IMPOSSIBLE TO DEFINE ANY PEAKS, SO MARK THEM");
    ASSERT_NE(impossible, std::string::npos) << run.messages;
    EXPECT_NE(run.messages.find("MARK UP TO 18 PEAKS AND CLICK [FIT]", impossible), std::string::npos);
    EXPECT_EQ(run.messages.find("PLEASE WAIT"), std::string::npos);
}

TEST(FitCommand, CancelTakesBackTheLastPeakAndEighteenPeaksStartTheFit) {
    testing_support::TempFolder scratch;  // the runs open the spectrum's report in the current folder
    {
        testing_support::TempFolder folder;
        const std::string script = click_channel(2300, kLo, kHi) + click_channel(2700, kLo, kHi) +
                                   click_channel(2346, kLo, kHi) + click_channel(2500, kLo, kHi) +
                                   "click 560 461\n" + click_channel(2665, kLo, kHi) + click_fit_cell() + kRecord;
        const auto run = fit_co60(script);
        ASSERT_EQ(run.status, 0) << run.messages;
        const auto records = report_lines(folder, "CO60.$RS");
        ASSERT_EQ(records.size(), 2u);
        EXPECT_NEAR(parse_record(records[1]).energy, kCo60[1].energy, 0.1);
    }
    // Eighteen marks, no click on FIT: the fit starts by itself and the menu's
    // EXIT ends it (while marking, that click would be CANCEL and the script would run out).
    std::string script = click_channel(2300, kLo, kHi) + click_channel(2700, kLo, kHi);
    for (int k = 0; k < 18; ++k) script += click_channel(2310 + 20 * k, kLo, kHi);
    const auto run = fit_co60(script + kExit);
    EXPECT_NE(run.messages.find("PLEASE WAIT"), std::string::npos);
    EXPECT_EQ(run.status, 0);
}

TEST(FitCommand, ApplyToAllWalksTheDisplayedSlotsWithTheMarksCarriedByEnergy) {
    testing_support::TempFolder folder;
    const auto run = headless_test::run_headless(two_peak_script(false) + kRecord, [](std::ostream& out) {
        state::Records records;
        headless_test::start_display(records.display);
        load_spectrum(records, 1, SpectrumSpec{"CO60A.DAT", 0.0f, 0.5f, 4096});
        load_spectrum(records, 2, SpectrumSpec{"CO60B.DAT", 3.0f, 0.4f, 4096});
        show_single_slot(records, kLo, kHi, 2);
        // Two slots, one above the other; slot 2 shows spectrum 2 over the same energies.
        show_second_slot(records, static_cast<std::int16_t>((1100.0 - 3.0) / 0.4), static_cast<std::int16_t>((1355.5 - 3.0) / 0.4),
                         6000);
        records.loop.current_slot = 1;
        run_fit(records, true);
        out << records.loop.current_slot << "\n";
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    for (const char* name : {"CO60A.$RS", "CO60B.$RS"}) {
        SCOPED_TRACE(name);
        const auto records = report_lines(folder, name);
        ASSERT_EQ(records.size(), 2u);
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(parse_record(records[k]).energy, kCo60[k].energy, 0.1);
    }
    EXPECT_EQ(run.lines.at(0), "2");  // the walk moved on to slot 2; the handler restores the slot
}

// The first fit is cut at 2200 + 511 and keeps four marks (the peak marked at
// 2760 lies beyond the cut). The next slot takes that many marks: its range
// ends at the mapped 2760, inside its view, not at the clicked 2800.
TEST(FitCommand, NextSlotTakesAsManyMarksAsTheCutFitKept) {
    testing_support::TempFolder folder;
    constexpr int lo = 2150, hi = 2850;
    const std::string script = click_channel(2200, lo, hi) + click_channel(2800, lo, hi) +
                               click_channel(2346, lo, hi) + click_channel(2665, lo, hi) +
                               click_channel(2760, lo, hi) + click_fit_cell() + kRecord + kRecord;
    const auto run = headless_test::run_headless(script, [](std::ostream&) {
        state::Records records;
        headless_test::start_display(records.display);
        load_spectrum(records, 1, SpectrumSpec{"CO60A.DAT", 0.0f, 0.5f, 4096});
        load_spectrum(records, 2, SpectrumSpec{"CO60B.DAT", 0.0f, 0.5f, 4096});
        show_single_slot(records, lo, hi, 2);
        show_second_slot(records, 2150, 2780, records.display.y_limits.upper[1]);
        run_fit(records, true);
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    for (const char* name : {"CO60A.$RS", "CO60B.$RS"}) {
        SCOPED_TRACE(name);
        const auto records = report_lines(folder, name);
        ASSERT_EQ(records.size(), 2u);
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(parse_record(records[k]).energy, kCo60[k].energy, 0.1);
    }
}

}  // namespace

namespace {

TEST(FitCommand, CalibrationZoomMarksThePeakInACloserWindowAndRestoresTheSlot) {
    testing_support::TempFolder scratch;  // the runs open the spectrum's report in the current folder
    constexpr int zoom_lo = 2320, zoom_hi = 2380;
    const std::string script = kExpCell + click_channel(zoom_lo, kLo, kHi) + click_channel(zoom_hi, kLo, kHi) +
                               click_channel(2335, zoom_lo, zoom_hi) + click_channel(2358, zoom_lo, zoom_hi);
    const auto run = headless_test::run_headless(script, [](std::ostream& out) {
        state::Records records;
        show_simulated_spectrum(records, kLo, kHi);
        records.display.spinners.value[spinner_fit] = 4;
        records.display.spinners.value[spinner_pf] = 3;
        const std::int16_t n = run_fit(records, false, 2);
        out << records.calibration_peak_channel << "\n" << n << "\n"
            << records.display.windows.low[1] << " " << records.display.windows.high[1] << "\n";
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(run.messages.find("DEFINE EXPANSION LIMITS"), std::string::npos);
    EXPECT_NEAR(std::stod(run.lines.at(0)), line_channel(SpectrumSpec{}, 0), 0.2);
    EXPECT_EQ(run.lines.at(1), "-2");  // negated: the caller redraws the slot
    EXPECT_EQ(run.lines.at(2), "2200 2711");
}

// Leaving the pass with [FIT] after the zoom gives no point, and still hands
// back the slot's own window with the count negated, so that it is redrawn.
TEST(FitCommand, CalibrationLeftAfterTheZoomRestoresTheSlot) {
    testing_support::TempFolder scratch;
    const std::string script = kExpCell + click_channel(2320, kLo, kHi) + click_channel(2380, kLo, kHi) + click_fit_cell();
    const auto run = headless_test::run_headless(script, [](std::ostream& out) {
        state::Records records;
        show_simulated_spectrum(records, kLo, kHi);
        records.display.spinners.value[spinner_fit] = 4;
        const std::int16_t n = run_fit(records, false, 3);
        out << records.calibration_peak_channel << "\n" << n << "\n"
            << records.display.windows.low[1] << " " << records.display.windows.high[1] << "\n";
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.lines.at(0), "-1");
    EXPECT_EQ(run.lines.at(1), "-3");
    EXPECT_EQ(run.lines.at(2), "2200 2711");
}

// The marking shows its prompts and reads its clicks through the services it
// is handed: the screen's own message line and mouse are never asked.
TEST(FitCommand, MarkingAsksThroughTheServicesItIsHanded) {
    testing_support::TempFolder scratch;
    const auto run = headless_test::run_headless("", [](std::ostream& out) {
        state::Records records;
        show_simulated_spectrum(records, kLo, kHi);
        records.display.spinners.value[spinner_fit] = 1;
        fake_services::FakeServices services;
        // The limits, then [FIT] before any peak, which ends the command.
        services.clicks = {PlotPoint{1, 1, 2300}, PlotPoint{1, 1, 2700}, BarCommand{rec::FixedText<4>("FIT")}};
        const bool redraw = peaks::fit_peaks(records, services).redraw_slot;
        for (const std::string& shown : services.messages) out << shown << "\n";
        out << "redraw " << redraw << " clicks left " << services.clicks.size() << "\n";
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.lines, (std::vector<std::string>{"MARK LEFT & RIGHT LIMITS ( OR CLICK [FIT] TO EXIT )",
                                                   "NO BGR HAS BEEN DEFINED. LINEAR CASE ASSUMED",
                                                   "MARK UP TO 18 PEAKS AND CLICK [FIT]", "redraw 0 clicks left 0"}));
    EXPECT_EQ(run.messages.find("MARK"), std::string::npos);
}

}  // namespace
