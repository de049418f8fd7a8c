// The BGR command on a plotted spectrum, driven by scripted clicks in a
// headless child: points marked and cancelled, the fitted background stored
// and drawn, BGRDAT written and recalled.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/slot_peak_search.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/state/records.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace display;
using namespace app;

namespace {

using headless_test::ChildRun;

// The single plot: frame 68..579 x 57..423 showing channels 1..1024.
constexpr int kX0 = 68, kX1 = 579, kY0 = 57, kY1 = 423, kChannels = 1024;

// Background 100 + ch/4 under a peak of 1500 counts at channel 300. Largest
// count 1675: the axis runs 0..2000 (1675 x 1.05 rounded up to one digit).
int sloped_counts(int ch) {
    const double d = (ch - 300) / 8.0;
    return 100 + ch / 4 + static_cast<int>(1500.0 * std::exp(-d * d));
}
constexpr double kUpper = 2000.0;

const std::string kBgrCell = "click 418 10\n", kRfrCell = "click 322 29\n", kRetCell = "click 290 29\n",
                  kRevCell = "click 290 10\n", kCancel = "click 561 461\n", kYes = "click 573 461\n";

std::string click_at(int x) { return "click " + std::to_string(x) + " 200\n"; }

// The channel a click at column x marks: the column's fraction of the frame
// across the window, rounded.
int channel_at(int x) {
    const double fraction = static_cast<double>(x - kX0) / (kX1 - kX0);
    return static_cast<int>(fraction * (kChannels - 1) + 1 + 0.5);
}

void show_sloped_spectrum(Records& records, bool whole_window = true) {
    CommandLoopState& state = records.loop;
    for (int ch = 1; ch <= kChannels; ++ch) records.spectra.counts.at(1, ch) = sloped_counts(ch);
    records.spectra.calibration.b[1] = 1.5f;
    records.spectra.calibration.nch[1] = kChannels;
    records.spectra.names.name[1].assign("SLOPE.DAT");
    records.display.list.count = 1;
    records.display.list.spectrum[1] = 1;
    if (whole_window) {
        records.display.windows.low[1] = 1;
        records.display.windows.high[1] = kChannels;
    }
    records.display.views.scale_mode[1] = scale_linear;
    state.loaded_count = 1;
    state.current_slot = 1;
    state.current_spectrum = 1;
    state.overlay_members[1] = 1;
    state.overlay_count = 1;
    state.slot_curve_colours[1] = 11;
    state.overlay_base_colour = 11;
    records.background.max_order = 5;
    records.display.plot_mode = 1;
    display::ScreenServices services(records);
    app::redraw_plots_with_peak_search(LoopEntry::replot_all, records, services);
}

void report_background(std::ostream& out, const CommandLoopState& state) {
    const BackgroundSet& set = state.background_set;
    out << set.count[1] << " " << set.window_low[1] << " " << set.window_high[1] << "\n";
    for (int k = 1; k <= 6; ++k) out << set.coefficient(k, 1) << "\n";
}

// Runs BGR once per script piece on the sloped spectrum in the current folder.
ChildRun run_bgr_commands(const std::vector<std::string>& commands, const std::string& after = "") {
    std::string script;
    for (const std::string& c : commands) script += c;
    script += after;
    return headless_test::run_headless(script, [&](std::ostream& out) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        show_sloped_spectrum(records);
        display::ScreenServices services(records);
        for (std::size_t i = 0; i < commands.size(); ++i) handle_background(records, services);
        report_background(out, state);
    });
}

struct Stored {
    int nc = 0, low = 0, high = 0;
    std::array<double, 6> c{};
};

Stored stored_of(const ChildRun& run) {
    Stored s;
    if (run.lines.size() < 7) return s;
    std::sscanf(run.lines[0].c_str(), "%d %d %d", &s.nc, &s.low, &s.high);
    for (int k = 0; k < 6; ++k) s.c[static_cast<std::size_t>(k)] = std::stod(run.lines[static_cast<std::size_t>(k + 1)]);
    return s;
}

// The parabola through three points (Lagrange), as coefficients of 1, x, x^2.
std::array<double, 3> parabola_through(const std::array<double, 3>& x, const std::array<double, 3>& y) {
    std::array<double, 3> c{};
    for (int i = 0; i < 3; ++i) {
        const double xj = x[(i + 1) % 3], xk = x[(i + 2) % 3];
        const double w = y[i] / ((x[i] - xj) * (x[i] - xk));
        c[0] += w * xj * xk;
        c[1] -= w * (xj + xk);
        c[2] += w;
    }
    return c;
}

void expect_coefficients(const Stored& s, const std::array<double, 3>& expected) {
    for (int k = 0; k < 3; ++k) {
        const double tolerance = 1e-4 * std::max(1.0, std::fabs(expected[k])) + (k == 2 ? 1e-8 : 0.0);
        EXPECT_NEAR(s.c[k], expected[k], tolerance) << "coefficient " << k + 1;
    }
    for (int k = 3; k < 6; ++k) EXPECT_EQ(s.c[k], 0.0) << "coefficient " << k + 1;
}

// The yellow staircase follows the rows of the background: at the column of
// channel ch (half a pixel a channel), colour 14 on the row of its value.
void expect_yellow_curve(const ChildRun& run, const std::array<double, 3>& c) {
    const double xs = static_cast<double>(kX1 - kX0) / (kChannels - 1);
    int checked = 0, found = 0;
    for (int ch = 16; ch <= 1008; ch += 16) {
        const double value = c[0] + c[1] * ch + c[2] * ch * ch;
        const int counts = static_cast<int>(value + 0.4999);
        const int row = kY1 - static_cast<int>(counts * (kY1 - kY0) / kUpper + 0.5);
        const int x = static_cast<int>((ch - 1) * xs + kX0);
        ++checked;
        bool yellow = false;
        for (int dy = -1; dy <= 1; ++dy) yellow = yellow || run.pixel(x, row + dy) == 14;
        found += yellow;
        EXPECT_TRUE(yellow) << "channel " << ch << " column " << x << " row " << row;
        EXPECT_NE(run.pixel(x, row + 12), 14) << "channel " << ch;
    }
    EXPECT_EQ(found, checked);
}

const std::array<int, 4> kColumns = {118, 318, 518, 418};

// The parabola through the sloped spectrum at the channels under three clicked columns.
std::array<double, 3> parabola_at_columns(const std::array<int, 3>& columns) {
    std::array<double, 3> x{}, y{};
    for (int i = 0; i < 3; ++i) {
        x[i] = channel_at(columns[i]);
        y[i] = sloped_counts(static_cast<int>(x[i]));
    }
    return parabola_through(x, y);
}

TEST(BackgroundCommand, ThreePointsAndBgrStoreAParabolaAndDrawItInYellow) {
    testing_support::TempFolder folder;
    const ChildRun run = run_bgr_commands({click_at(kColumns[0]) + click_at(kColumns[1]) + click_at(kColumns[2]) +
                                           kBgrCell});
    ASSERT_EQ(run.status, 0) << "the script ran out";
    const Stored s = stored_of(run);
    // Mean of about 225 counts allows degree 2 (at most points - 1).
    EXPECT_EQ(s.nc, 3);
    EXPECT_EQ(s.low, 1);
    EXPECT_EQ(s.high, kChannels);
    const auto expected = parabola_at_columns({kColumns[0], kColumns[1], kColumns[2]});
    expect_coefficients(s, expected);
    expect_yellow_curve(run, expected);
    EXPECT_NE(run.messages.find("MARK UP TO 20 POINTS, CLICK [BGR] OR CLICK [RFR].  MAX ORD"), std::string::npos);
    EXPECT_NE(run.messages.find("MARK UP TO 20 POINTS AND CLICK [BGR]"), std::string::npos);
}

TEST(BackgroundCommand, CancelTwiceRemovesOnlyTheLastPoint) {
    testing_support::TempFolder folder;
    const ChildRun run = run_bgr_commands({click_at(kColumns[0]) + click_at(kColumns[1]) + click_at(kColumns[2]) +
                                           kCancel + kCancel + click_at(kColumns[3]) + kBgrCell});
    ASSERT_EQ(run.status, 0) << "the script ran out";
    const Stored s = stored_of(run);
    EXPECT_EQ(s.nc, 3) << "three points remain";
    expect_coefficients(s, parabola_at_columns({kColumns[0], kColumns[1], kColumns[3]}));
}

TEST(BackgroundCommand, TheTwentiethPointFitsWithoutAClickOnBgr) {
    testing_support::TempFolder folder;
    std::string clicks;
    for (int i = 0; i < 20; ++i) clicks += click_at(90 + 24 * i);
    const ChildRun run = run_bgr_commands({clicks});
    ASSERT_EQ(run.status, 0) << "a click was awaited after the twentieth point";
    const Stored s = stored_of(run);
    EXPECT_EQ(s.nc, 6) << "MAX ORD 5: six coefficients";
    EXPECT_EQ(s.low, 1);
    EXPECT_EQ(s.high, kChannels);
}

std::string three_points() {
    return click_at(kColumns[0]) + click_at(kColumns[1]) + click_at(kColumns[2]) + kBgrCell;
}

std::string bgrdat_of(const std::array<int, 3>& columns) {
    std::string text = "     3\r\n";
    for (const int x : columns) {
        const std::string n = std::to_string(channel_at(x));
        text += std::string(6 - n.size(), ' ') + n + "\r\n";
    }
    return text;
}

TEST(BackgroundCommand, RetWritesTheChannelsAndRevMarksThemAgain) {
    testing_support::TempFolder folder;
    const std::array<int, 3> columns = {kColumns[0], kColumns[1], kColumns[2]};
    const ChildRun stored = run_bgr_commands({three_points(), kRetCell + kYes});
    ASSERT_EQ(stored.status, 0) << "the script ran out";
    EXPECT_NE(stored.messages.find("STORE BGR CHANNELS IN A FILE? (Y/N)"), std::string::npos);
    EXPECT_EQ(folder.read("BGRDAT"), bgrdat_of(columns));

    // A fresh program run recalls them: the same background without a click in the plot.
    const ChildRun recalled = run_bgr_commands({kRevCell});
    ASSERT_EQ(recalled.status, 0) << "the script ran out";
    const Stored a = stored_of(stored), b = stored_of(recalled);
    EXPECT_EQ(b.nc, 3);
    EXPECT_EQ(b.low, 1);
    EXPECT_EQ(b.high, kChannels);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(a.c[k], b.c[k]) << "coefficient " << k + 1;
}

TEST(BackgroundCommand, RevRefusesABadFileAndKeepsTheList) {
    std::string twenty_five = "25\r\n";
    for (int i = 1; i <= 25; ++i) twenty_five += std::to_string(100 + 10 * i) + "\r\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"count 0", "0\r\n"},
        {"negative count", "-3\r\n120\r\n130\r\n140\r\n"},
        {"25 channels", twenty_five},
        {"short file", "4\r\n120\r\n300\r\n"},
        {"text", "3\r\n120\r\nabc\r\n600\r\n"},
    };
    const std::array<int, 3> columns = {kColumns[0], kColumns[1], kColumns[2]};
    for (const auto& [name, contents] : cases) {
        testing_support::TempFolder folder;
        folder.write("BGRDAT", contents);
        // Fit three points, try to recall the bad file, then store the kept list.
        const ChildRun run = run_bgr_commands({three_points(), kRevCell, kRetCell + kYes});
        ASSERT_EQ(run.status, 0) << name << ": the script ran out";
        EXPECT_NE(run.messages.find("BGR DATAFILE MISSING OR EMPTY"), std::string::npos) << name;
        EXPECT_EQ(folder.read("BGRDAT"), bgrdat_of(columns)) << name << ": the kept list changed";
        EXPECT_EQ(stored_of(run).nc, 3) << name << ": the background changed";
    }
}

// Marking ends without a fit on any other command: nothing is stored.
TEST(BackgroundCommand, MarkingEndedOtherwiseThanByBgrFitsNothing) {
    for (const std::string& ending : {kRfrCell, std::string("click 258 10\n")}) {
        testing_support::TempFolder folder;
        const ChildRun run =
            run_bgr_commands({click_at(kColumns[0]) + click_at(kColumns[1]) + click_at(kColumns[2]) + ending});
        ASSERT_EQ(run.status, 0) << ending << ": the script ran out";
        const Stored s = stored_of(run);
        EXPECT_EQ(s.nc, 0) << ending;
        EXPECT_EQ(s.high, 0) << ending;
    }
}

// A click the command reader maps to nothing (the message line left of
// CANCEL) is ignored: the points marked before and after it are fitted.
TEST(BackgroundCommand, AClickOnTheMessageLineBesideCancelIsIgnored) {
    testing_support::TempFolder folder;
    const ChildRun run = run_bgr_commands({click_at(kColumns[0]) + click_at(kColumns[1]) + "click 200 461\n" +
                                           click_at(kColumns[2]) + kBgrCell});
    ASSERT_EQ(run.status, 0) << "the script ran out";
    const Stored s = stored_of(run);
    EXPECT_EQ(s.nc, 3) << "three points fitted";
    EXPECT_EQ(s.high, kChannels);
    expect_coefficients(s, parabola_at_columns({kColumns[0], kColumns[1], kColumns[2]}));
}

TEST(BackgroundCommand, BgrAgainAtOnceChangesNothing) {
    testing_support::TempFolder folder;
    const ChildRun run = run_bgr_commands({three_points(), kBgrCell});
    ASSERT_EQ(run.status, 0) << "the script ran out";
    EXPECT_EQ(stored_of(run).nc, 3);
}

TEST(BackgroundCommand, StepBackgroundWithTheRightSideHigherIsRefused) {
    testing_support::TempFolder folder;
    // MAX ORD 5 -> S, then the edges right and left of the peak; the counts
    // rise to the right, so the right level is not the lower one.
    const ChildRun run = run_bgr_commands({"click 581 461\n" + click_at(243) + click_at(193) + kBgrCell});
    ASSERT_EQ(run.status, 0) << "the script ran out";
    EXPECT_NE(run.messages.find("FIRST TWO POINTS SHOULD BE RIGHT AND LEFT OF PEAK"), std::string::npos);
    EXPECT_NE(run.messages.find("RIGHT SIDE OF PEAK SHOULD BE LOWER. TRY AGAIN"), std::string::npos);
    EXPECT_EQ(stored_of(run).nc, 0);
}

// RFR shows a background kept for channels 100..400 on a window that lies
// inside it give or take one channel at each end.
TEST(BackgroundCommand, RfrShowsAStoredBackgroundOnlyOnAWindowItCovers) {
    struct Case {
        std::int16_t low, high;
        bool shown;
    };
    for (const Case c : {Case{101, 399, true}, Case{99, 401, true}, Case{98, 400, false}}) {
        testing_support::TempFolder folder;
        const ChildRun run = headless_test::run_headless(kRfrCell + "click 300 300\n", [&](std::ostream& out) {
            Records records;
            headless_test::start_display(records.display);
            CommandLoopState& state = records.loop;
            records.display.windows.low[1] = c.low;
            records.display.windows.high[1] = c.high;
            show_sloped_spectrum(records, false);
            BackgroundSet& set = state.background_set;
            set.count[1] = 2;
            set.window_low[1] = 100;
            set.window_high[1] = 400;
            set.coefficient(1, 1) = 150.0f;
            display::ScreenServices services(records);
            handle_background(records, services);
            out << "done\n";
        });
        ASSERT_EQ(run.lines.size(), 1u) << c.low << ".." << c.high;
        int yellow = 0;
        for (int x = kX0; x <= kX1; ++x)
            for (int y = kY0; y <= kY1; ++y) yellow += run.pixel(x, y) == 14;
        EXPECT_EQ(yellow > 0, c.shown) << c.low << ".." << c.high;
        EXPECT_EQ(run.messages.find("NO BACKGROUND DEFINED. DEFINE IT NOW ? (Y/N)") != std::string::npos, !c.shown)
            << c.low << ".." << c.high;
    }
}

// A second spectrum of half the channels per keV (3 keV a channel) and its
// own slope, for BGR on all spectra.
int second_counts(int ch) { return 50 + ch / 2; }

void load_second_spectrum(Records& records) {
    for (int ch = 1; ch <= kChannels; ++ch) records.spectra.counts.at(2, ch) = second_counts(ch);
    records.spectra.calibration.b[2] = 3.0f;
    records.spectra.calibration.nch[2] = kChannels;
    records.spectra.names.name[2].assign("HALF.DAT");
}

// Runs BGR for all spectra and reports where the loop goes on, the current
// slot, what slot 1 shows, and the second spectrum's background.
void run_bgr_for_all(Records& records, std::ostream& out) {
    CommandLoopState& state = records.loop;
    state.loaded_count = 2;
    state.apply_to_all = true;
    display::ScreenServices services(records);
    const LoopEntry next = handle_background(records, services);
    const BackgroundSet& set = state.background_set;
    out << (next == LoopEntry::replot_all ? "replot_all" : next == LoopEntry::loop_top ? "loop_top" : "other")
        << " slot " << state.current_slot << " shows " << records.display.list.spectrum[1] << " " << records.display.windows.low[1]
        << " " << records.display.windows.high[1] << "\n";
    out << set.count[2] << " " << set.window_low[2] << " " << set.window_high[2];
    for (int k = 1; k <= 3; ++k) out << " " << set.coefficient(k, 2);
    out << "\n";
}

// The second spectrum's background: fitted through the three channels marked
// on the first, carried by energy (channel x at 1.5 keV a channel is channel
// int(1.5 x / 3 + 0.499) at 3 keV), over the window low..high.
void expect_carried_background(const std::string& line, int low, int high) {
    std::array<double, 3> x{}, y{};
    for (int i = 0; i < 3; ++i) {
        x[i] = static_cast<int>(1.5 * channel_at(kColumns[i]) / 3.0 + 0.499);
        y[i] = second_counts(static_cast<int>(x[i]));
    }
    const auto expected = parabola_through(x, y);
    int nc = 0, stored_low = 0, stored_high = 0;
    double c[3] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %lf %lf %lf", &nc, &stored_low, &stored_high, &c[0], &c[1], &c[2]),
              6);
    EXPECT_EQ(nc, 3);
    EXPECT_EQ(stored_low, low);
    EXPECT_EQ(stored_high, high);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(c[k], expected[k], 1e-4 * std::max(1.0, std::fabs(expected[k])) + (k == 2 ? 1e-7 : 0.0)) << k;
}

// BGR for all spectra with the two spectra shown one at a time in one plot.
ChildRun run_one_plot_walk(const std::string& script) {
    return headless_test::run_headless(script, [](std::ostream& out) {
        Records records;
        headless_test::start_display(records.display);
        show_sloped_spectrum(records);
        load_second_spectrum(records);
        run_bgr_for_all(records, out);
    });
}

TEST(BackgroundCommand, AllSpectraInOnePlotCarryThePointsByEnergy) {
    testing_support::TempFolder folder;
    const ChildRun run = run_one_plot_walk(three_points() + kYes + kYes);
    ASSERT_EQ(run.status, 0) << "the script ran out";
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "replot_all slot 1 shows 1 1 1024") << "the slot shows the first spectrum again";
    const auto first = run.messages.find("CORRECT ? (Y/N)");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(run.messages.find("CORRECT ? (Y/N)", first + 1), std::string::npos);
    expect_carried_background(run.lines[1], 1, 512);  // the window 1..1024 carried over
}

// "CORRECT ? (Y/N)" is also answered yes by a click on the bar between x 404
// and 433, the BGR label's columns, on either row of the bar.
TEST(BackgroundCommand, ABarClickInTheBgrLabelColumnsCarriesThePoints) {
    for (const std::string answer : {"click 404 10\n", "click 433 29\n", "click 418 29\n"}) {
        testing_support::TempFolder folder;
        const ChildRun run = run_one_plot_walk(three_points() + answer + kYes);
        ASSERT_EQ(run.status, 0) << answer << ": the script ran out";
        ASSERT_EQ(run.lines.size(), 2u) << answer;
        expect_carried_background(run.lines[1], 1, 512);
    }
}

TEST(BackgroundCommand, AllSpectraSideBySideWalkTheSlots) {
    testing_support::TempFolder folder;
    // Two plots: slot 1 below (y 254..423), slot 2 above; points marked in slot 1.
    auto lower_click = [](int x) { return "click " + std::to_string(x) + " 350\n"; };
    const std::string script = lower_click(kColumns[0]) + lower_click(kColumns[1]) + lower_click(kColumns[2]) +
                               kBgrCell + kYes + kYes;
    const ChildRun run = headless_test::run_headless(script, [](std::ostream& out) {
        Records records;
        headless_test::start_display(records.display);
        CommandLoopState& state = records.loop;
        load_second_spectrum(records);
        records.display.list.spectrum[2] = 2;
        records.display.windows.low[2] = 1;
        records.display.windows.high[2] = kChannels;
        records.display.views.scale_mode[2] = scale_linear;
        state.slot_curve_colours[2] = 12;
        show_sloped_spectrum(records);
        state.multi_display = true;
        records.display.list.count = 2;
        display::ScreenServices services(records);
        app::redraw_plots_with_peak_search(LoopEntry::replot_all, records, services);
        run_bgr_for_all(records, out);
    });
    ASSERT_EQ(run.status, 0) << "the script ran out";
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "loop_top slot 1 shows 1 1 1024");
    expect_carried_background(run.lines[1], 1, kChannels);  // slot 2 keeps its own window
}

}  // namespace
