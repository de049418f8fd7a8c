// The IP command on the screen: limits clicked on a plot, the background
// choice, the info panel's numbers (read back from the PostScript copy),
// COPY twice giving two numbered files, and the all-spectra run.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/app/display_pass.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/peak_reports.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_info_panel.hpp"
#include "analysis/tools/integration/peak_integration.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;
using namespace identify;
using namespace files;
using namespace app;

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

// No slot of these passes asks for a peak search.
const SlotPeakLists no_peaks_found{};

// 200 channels of 1 keV from 0 keV, flat 40; channels 100..110 hold the
// worked example: 50 counts at 100 and 30 at 110 with a peak between.
const std::vector<int> kRegion = {50, 61, 75, 130, 260, 410, 270, 120, 70, 44, 30};

// Makes a spectrum with 200 channels. The calibration is a + b * channel, so a = 0 and b = 1 put
// channel 105 at 105 keV, and a = 500 puts it at 605 keV.
void load_spectrum(Records& records, int spectrum, const char* name, float a, float b) {
    for (int ch = 1; ch <= 200; ++ch) records.spectra.counts.at(spectrum, ch) = 40;
    // The flat fill has to come first, because these eleven counts overwrite its channels 100 to
    // 110.
    for (int i = 0; i < 11; ++i) records.spectra.counts.at(spectrum, 100 + i) = kRegion[static_cast<std::size_t>(i)];
    records.spectra.calibration.a[spectrum] = a;
    records.spectra.calibration.b[spectrum] = b;
    records.spectra.calibration.nch[spectrum] = 200;
    records.spectra.names.name[spectrum].assign(name);
}

// Puts spectrum 1 in slot 1 with the window 1..200 and draws it. The loaded argument may be larger
// than the one plot shown, which lets a test have a loaded spectrum that is not on the screen.
void show_one_plot(Records& records, int loaded) {
    CommandLoopState& state = records.loop;
    records.display.list.count = 1;
    records.display.list.spectrum[1] = 1;
    records.display.windows.low[1] = 1;
    records.display.windows.high[1] = 200;
    records.display.views.scale_mode[1] = scale_linear;
    state.loaded_count = static_cast<std::int16_t>(loaded);
    state.current_slot = 1;
    state.current_spectrum = 1;
    state.selected_spectrum = 1;
    state.overlay_members[1] = 1;
    state.overlay_count = 1;
    state.slot_curve_colours[1] = 11;
    state.overlay_base_colour = 11;
    records.fit.reference_fwhm = 2.0f;
    display::ScreenServices services(records);
    // The drawing comes last because it works from the records filled in above; the clicks of the
    // scripts are then aimed at this picture.
    redraw_plots(LoopEntry::rebuild_screen, records, services, no_peaks_found);
}

// Sets APPLY TO ALL just before the call, since the command takes the choice from the loop's state
// and not from an argument.
void integrate(Records& records, bool all) {
    records.loop.apply_to_all = all;
    display::ScreenServices services(records);
    integration::integrate_region(records, services);
}

// SIM.DAT alone on the one plot.
void show_sim_plot(Records& records) {
    headless_test::start_display(records.display);
    load_spectrum(records, 1, "SIM.DAT", 0.0f, 1.0f);
    show_one_plot(records, 1);
}

void integrate_sim_plot() {
    Records records;
    show_sim_plot(records);
    integrate(records, false);
}

// A click on the plot at a channel of a frame showing the window 1..200;
// by default the one-plot frame 68..579.
std::string click_channel(int ch, const SlotFrame& frame = {68, 579, 57, 423}) {
    // Several neighbouring pixels show the same channel (512 pixels for 200 channels), and the
    // first one from the left is taken. Running the program's own mapping over the frame keeps the
    // scripts right if that mapping changes. The height is the middle of the frame, 240 by
    // default.
    for (int x = frame.x0; x <= frame.x1; ++x)
        if (map_pixel_to_channel(static_cast<std::int16_t>(x), frame.x0, frame.x1, 200, 1) == ch)
            return "click " + std::to_string(x) + " " + std::to_string((frame.y0 + frame.y1) / 2) + "\n";
    // No pixel shows this channel: the script then lacks the click, and its later clicks answer
    // the wrong questions.
    return "";
}

// The click for no is simply a point away from the YES box, inside the one-plot frame. The same
// point therefore also serves as the second answer of the print menu below.
const std::string kYes = "click 573 461\n", kNo = "click 300 300\n", kCopy = "click 575 10\n";
// COPY: the print menu's POSTSCRIPT (F6), then portrait.
const std::string kCopyToFile = kCopy + "key F6\n" + kNo;

// The numbers a test expects, worked out here independently of the command. For the line from 50
// to 30 they are gross 1520, net 1520 - 440 = 1080, error 44 and centroid 105.025.
struct Expected {
    long long gross = 0;
    long long net = 0;
    long long error = 0;
    double centroid = 0.0;
};
// The background needs one whole number for each of the eleven channels, already truncated the way
// the command is expected to do it.
Expected expected_with(const std::vector<int>& background) {
    Expected e;
    double moment = 0.0, net = 0.0;
    long long under = 0;
    for (std::size_t i = 0; i < kRegion.size(); ++i) {
        e.gross += kRegion[i];
        under += background[i];
        // Positions count from 1 within the region, so adding 99 at the end turns position 1 into
        // channel 100. With the line as background, 6507 / 1080 = 6.025 becomes channel 105.025.
        moment += static_cast<double>(kRegion[i] - background[i]) * static_cast<double>(i + 1);
        net += kRegion[i] - background[i];
    }
    e.net = e.gross - under;
    // The background adds to the variance of the net area, so the root is taken of the sum and not
    // of the difference: sqrt(1520 + 440) = 44.27, cut to 44.
    e.error = static_cast<long long>(std::sqrt(static_cast<double>(e.gross + under)));
    e.centroid = moment / net + 99.0;
    return e;
}

// Right-justified in nine places, as the panel prints its areas: 1080 gets five leading blanks.
// The value must fit into nine characters, sign included, or the padding length would wrap around.
std::string nine(long long value) {
    std::string s = std::to_string(value);
    return std::string(9 - s.size(), ' ') + s;
}

bool holds(const std::string& file, const std::string& record) { return file.find(record) != std::string::npos; }

// The panel's three texts as the PostScript copy holds them.
void expect_panel_in(const std::string& file, const Expected& e) {
    // The brackets and the show operator belong to the searched text, so a number that is merely
    // part of a longer one does not match.
    EXPECT_TRUE(holds(file, "(" + centroid_text(static_cast<float>(e.centroid)) + ") show")) << e.centroid;
    EXPECT_TRUE(holds(file, "(" + nine(e.net) + ") show")) << e.net;
    EXPECT_TRUE(holds(file, "(" + nine(e.error) + ") show")) << e.error;
}

// The click after the first limit answers the background question with no. With no stored
// background the command falls back to the line through the end channels, and the last YES answers
// the record question and lets the command end.
TEST(IntegrateRegion, LinearCaseCopiedTwiceIntoTwoNumberedFiles) {
    const testing_support::TempFolder folder;
    const std::string script = click_channel(100) + kNo + click_channel(110) + kCopyToFile + kCopyToFile + kYes;
    const ChildRun run = run_headless(script, [](std::ostream&) { integrate_sim_plot(); });
    ASSERT_EQ(run.status, 0) << "the script ran out";
    EXPECT_NE(run.messages.find("DEFINE INTEGRATION LIMITS ( OR CLICK ANY COMMAND )"), std::string::npos);
    EXPECT_NE(run.messages.find("NO BGR HAS BEEN DEFINED. LINEAR CASE ASSUMED"), std::string::npos);
    EXPECT_NE(run.messages.find("YOUR POSTSCRIPT FILE IS SIM.P01"), std::string::npos);
    EXPECT_NE(run.messages.find("YOUR POSTSCRIPT FILE IS SIM.P02"), std::string::npos);
    // The line through the ends: 50, 48, ..., 30, 440 in all.
    std::vector<int> line;
    for (int i = 0; i <= 10; ++i) line.push_back(50 - 2 * i);
    const Expected e = expected_with(line);
    // Both copies must hold the same numbers and each must be a complete document, which shows
    // that the second COPY starts a fresh file and leaves the first one finished.
    for (const char* name : {"SIM.P01", "SIM.P02"}) {
        ASSERT_TRUE(folder.exists(name)) << name;
        const std::string file = folder.read(name);
        expect_panel_in(file, e);
        EXPECT_TRUE(holds(file, "/Helvetica F11")) << "the spectrum's name";
        EXPECT_TRUE(holds(file, "showpage")) << name << " has its trailer";
        const postscript_render::Result rendered = postscript_render::render(folder.path() / name);
        EXPECT_EQ(rendered.exit_status, 0) << rendered.log;
    }
}

// F8.2 energy, 12X, I11 net, I7 error, I12 background, 2X, A11 date, F11.3 channel.
std::string integration_record(const Expected& e, long long background, const std::string& stamp) {
    // The widths add up to 8 + 12 + 11 + 7 + 12 + 2 + 11 + 11 = 74 characters. The centroid fills
    // both the energy and the channel column, which holds only for the calibration a = 0, b = 1.
    char line[128];
    std::snprintf(line, sizeof line, "%8.2f%12s%11lld%7lld%12lld  %s%11.3f", e.centroid, "", e.net, e.error,
                  background, stamp.c_str(), e.centroid);
    return line;
}

TEST(IntegrateRegion, RecordedIntoTheSpectrumsReport) {
    const testing_support::TempFolder folder;
    ::setenv("KORLAN_CLOCK", "2026-07-03 09:05:00", 1);
    // The clock is fixed before the child run starts, so that the child inherits it and the stamp
    // in the record can be compared exactly.
    const std::string script = click_channel(100) + kNo + click_channel(110) + kYes;
    const ChildRun run = run_headless(script, [](std::ostream&) {
        Records records;
        show_sim_plot(records);
        // The report has to be open before the command runs, because the region is written into
        // it.
        open_peak_report(records.spectra, records.reports, 1);
        integrate(records, false);
    });
    ::unsetenv("KORLAN_CLOCK");
    ASSERT_EQ(run.status, 0);
    std::vector<int> line;
    for (int i = 0; i <= 10; ++i) line.push_back(50 - 2 * i);
    const std::string expected = integration_record(expected_with(line), 440, "03-07/09:05");
    EXPECT_EQ(expected.size(), 74u);
    // Comparing the whole file also shows that opening the report writes nothing by itself and
    // that the record ends with CR LF, making 76 bytes.
    EXPECT_EQ(folder.read("SIM.$RS"), expected + "\r\n");
}

TEST(IntegrateRegion, CancelledBackgroundGivesNetEqualToGross) {
    const testing_support::TempFolder folder;
    // The limits are clicked upper first, so this also covers their reversed order. YES after the
    // first click cancels the background.
    const std::string script = click_channel(110) + kYes + click_channel(100) + kCopyToFile + kYes;
    const ChildRun run = run_headless(script, [](std::ostream&) { integrate_sim_plot(); });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.messages.find("LINEAR CASE ASSUMED"), std::string::npos);
    // With a background of zero in all channels the net is 1520 and the error is sqrt(1520) =
    // 38.99, cut to 38.
    const Expected e = expected_with(std::vector<int>(11, 0));
    EXPECT_EQ(e.net, e.gross);
    expect_panel_in(folder.read("SIM.P01"), e);
}

TEST(IntegrateRegion, StoredBackgroundCoveringTheWindowIsUsed) {
    const testing_support::TempFolder folder;
    const std::string script = click_channel(100) + kNo + click_channel(110) + kCopyToFile + kYes;
    const ChildRun run = run_headless(script, [](std::ostream&) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        load_spectrum(records, 1, "SIM.DAT", 0.0f, 1.0f);
        BackgroundSet& set = state.background_set;
        // One coefficient makes a constant: 11 * 35 = 385 counts under the region, leaving a net
        // of 1135 and an error of 43. The absence of the LINEAR CASE message shows that the stored
        // background was taken.
        set.count[1] = 1;  // a constant 35
        set.coefficient(1, 1) = 35.0f;
        set.window_low[1] = 2;  // the window 1..200 lies within 2..199 widened by one
        set.window_high[1] = 199;
        show_one_plot(records, 1);
        integrate(records, false);
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.messages.find("LINEAR CASE ASSUMED"), std::string::npos);
    expect_panel_in(folder.read("SIM.P01"), expected_with(std::vector<int>(11, 35)));
}

TEST(IntegrateRegion, StoredStepBackgroundIsEvaluatedAsAStep) {
    const testing_support::TempFolder folder;
    // Step from 60 down to 30 between channels 102 and 108, joined at 105.
    const float x1 = 102.0f, x2 = 108.0f, xm = 105.0f, left = 60.0f, right = 30.0f;
    // This factor makes the two parabolas meet at the middle: k = 15 / 9 = 1.667, so 60 - k * 9
    // and 30 + k * 9 both give 45 at channel 105.
    const float k = (left - right) * 0.5f / (xm - x1) / (xm - x1);
    const std::string script = click_channel(100) + kNo + click_channel(110) + kCopyToFile + kYes;
    const ChildRun run = run_headless(script, [&](std::ostream&) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        load_spectrum(records, 1, "SIM.DAT", 0.0f, 1.0f);
        BackgroundSet& set = state.background_set;
        // The negative count marks the step form; its six values follow in the order start, end,
        // join, left level, right level, curvature. The constant of the test before has a positive
        // count.
        set.count[1] = -6;
        const float values[6] = {x1, x2, xm, left, right, k};
        for (int i = 1; i <= 6; ++i) set.coefficient(i, 1) = values[i - 1];
        set.window_low[1] = 1;
        set.window_high[1] = 200;
        show_one_plot(records, 1);
        integrate(records, false);
    });
    ASSERT_EQ(run.status, 0);
    // The step's two parabolas, truncated channel by channel.
    std::vector<int> step;
    for (int ch = 100; ch <= 110; ++ch) {
        const float x = static_cast<float>(ch);
        const float v = x <= x1 ? left : x < xm ? left - k * (x - x1) * (x - x1)
                                : x == xm ? (left + right) * 0.5f
                                : x < x2 ? right + k * (x2 - x) * (x2 - x) : right;
        step.push_back(static_cast<int>(v));
    }
    // The list pins the truncation: channel 106 gives 36.67 and channel 107 gives 31.67, which
    // rounding would turn into 37 and 32. The sum is 493, so the net is 1027.
    EXPECT_EQ(step, (std::vector<int>{60, 60, 60, 58, 53, 45, 36, 31, 30, 30, 30}));
    expect_panel_in(folder.read("SIM.P01"), expected_with(step));
}

TEST(IntegrateRegion, AllSlotsRunAsksForEverySpectrum) {
    const testing_support::TempFolder folder;
    // The frame is worked out here, outside the child run, so the screen size it depends on must
    // be set first.
    screen_size = ScreenSize{640, 480};
    const SlotFrame first = slot_frame_geometry(headless_test::kStartLayout, 2, 1);
    // Slot 1: a click elsewhere records nothing; slot 2: YES records its region.
    const std::string script = click_channel(100, first) + kNo + click_channel(110, first) + kNo + kYes;
    // The limits and the background choice are clicked once, in slot 1, and serve both slots; the
    // script has just one further answer per slot.
    const ChildRun run = run_headless(script, [](std::ostream& out) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        load_spectrum(records, 1, "SIM.DAT", 0.0f, 1.0f);
        load_spectrum(records, 2, "TWO.DAT", 0.0f, 1.0f);
        records.display.list.count = 2;
        for (int slot = 1; slot <= 2; ++slot) {
            records.display.list.spectrum[slot] = static_cast<std::int16_t>(slot);
            records.display.windows.low[slot] = 1;
            records.display.windows.high[slot] = 200;
            records.display.views.scale_mode[slot] = scale_linear;
            state.slot_curve_colours[slot] = 11;
        }
        state.loaded_count = 2;
        state.multi_display = true;
        state.current_slot = 1;
        state.selected_spectrum = 1;
        state.overlay_base_colour = 11;
        display::ScreenServices services(records);
        redraw_plots(LoopEntry::rebuild_screen, records, services, no_peaks_found);
        open_peak_report(records.spectra, records.reports, 1);
        open_peak_report(records.spectra, records.reports, 2);
        integrate(records, true);
        // Printed after the command, the names show that both spectra still have their reports
        // when the run is over.
        out << open_peak_report_name(records.reports, 1) << " " << open_peak_report_name(records.reports, 2) << "\n";
    });
    ASSERT_EQ(run.status, 0) << "the script ran out";
    ASSERT_EQ(run.lines, std::vector<std::string>{"SIM.$RS TWO.$RS"});
    std::size_t questions = 0;
    // Counts the record questions in the messages; two are expected, one per slot, whatever the
    // answers were.
    for (std::size_t at = run.messages.find("RECORD IT IN FILE"); at != std::string::npos;
         at = run.messages.find("RECORD IT IN FILE", at + 1))
        ++questions;
    EXPECT_EQ(questions, 2u) << run.messages;
    // The report of slot 1 stays empty after the answer no, while that of slot 2 holds one record
    // of 74 characters with its CR LF.
    EXPECT_EQ(folder.read("SIM.$RS"), "");
    const std::string second = folder.read("TWO.$RS");
    EXPECT_EQ(second.size(), 76u) << second;
}

TEST(IntegrateRegion, AClickOutsideThePlotsEndsTheCommand) {
    // The point lies below the plot frame, whose lower edge is at 423, and left of the YES box.
    // The single click must end the command, and the background question must not have been asked
    // by then.
    const ChildRun run = run_headless("click 300 461\n", [](std::ostream& out) {
        Records records;
        show_sim_plot(records);
        integrate(records, false);
        out << "ended\n";
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{"ended"});
    EXPECT_EQ(run.messages.find("CANCEL BACKGROUND"), std::string::npos);
}

TEST(IntegrateRegion, AllSpectraRunWhoseLastSpectrumIsSkippedClosesItsFile) {
    const testing_support::TempFolder folder;
    // Spectrum 2 starts at 500 keV: the limits at 100 and 110 keV fall below it.
    const std::string script = click_channel(100) + kNo + click_channel(110) + kCopyToFile + kNo;
    const ChildRun run = run_headless(script, [](std::ostream&) {
        Records records;
        headless_test::start_display(records.display);
        load_spectrum(records, 1, "SIM.DAT", 0.0f, 1.0f);
        load_spectrum(records, 2, "HIGH.DAT", 500.0f, 1.0f);
        // Two spectra are loaded but one is plotted; with APPLY TO ALL set the run still goes on
        // to the second.
        show_one_plot(records, 2);
        integrate(records, true);
    });
    ASSERT_EQ(run.status, 0) << "the script ran out";
    // The copy is opened while the first spectrum is handled. It must get its trailer and its
    // closing message even though the run ends on a skipped spectrum.
    ASSERT_TRUE(folder.exists("SIM.P01"));
    EXPECT_TRUE(holds(folder.read("SIM.P01"), "showpage"));
    EXPECT_NE(run.messages.find("YOUR POSTSCRIPT FILE IS SIM.P01"), std::string::npos);
    const postscript_render::Result rendered = postscript_render::render(folder.path() / "SIM.P01");
    EXPECT_EQ(rendered.exit_status, 0) << rendered.log;
}

}  // namespace
