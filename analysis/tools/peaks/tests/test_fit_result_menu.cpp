// The result menu after a fit on the Co-60 spectrum: individual peaks and
// back, IMPROVE, a new view window with EXP, a PostScript copy, and the walk
// over all loaded spectra with the marks carried by energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/files/tests/postscript_render.hpp"
#include "analysis/tools/peaks/tests/fit_session_support.hpp"
#include "platform/tests/png_reader.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using namespace fit_test;
using platform::png_test::IndexedImage;

constexpr int kLo = 2200, kHi = 2711;
constexpr int kSumColour = 10, kSingleColour = 14, kPanelColour = 12;

std::string marks_and_fit() {
    return click_channel(2300, kLo, kHi) + click_channel(2700, kLo, kHi) + click_channel(2346, kLo, kHi) +
           click_channel(2665, kLo, kHi) + click_fit_cell();
}

headless_test::ChildRun fit_co60(const std::string& script) {
    return headless_test::run_headless(script, [](std::ostream&) {
        state::Records records;
        show_simulated_spectrum(records, kLo, kHi);
        run_fit(records, false);
    });
}

// Pixels of a colour in the plot below the results table and above the
// background (the flanks of the peaks), within columns x_from..x_to.
constexpr int kBandTop = 150, kBandBottom = 380;
int count_colour(const IndexedImage& image, int colour, int x_from = 69, int x_to = 578) {
    int n = 0;
    for (int y = kBandTop; y <= kBandBottom; ++y)
        for (int x = x_from; x <= x_to; ++x) n += image.index_at(x, y) == colour;
    return n;
}

// Mean column of those pixels left of x_to: where the peak there stands.
double peak_column(const IndexedImage& image, int colour, int x_to) {
    double sum = 0.0;
    int n = 0;
    for (int y = kBandTop; y <= kBandBottom; ++y)
        for (int x = 69; x <= x_to; ++x)
            if (image.index_at(x, y) == colour) {
                sum += x;
                ++n;
            }
    return n > 0 ? sum / n : -1.0;
}

TEST(FitResultMenu, IndividualViewTwiceShowsSinglePeaksThenTheSumWithTheTable) {
    testing_support::TempFolder folder;
    const auto run = fit_co60(marks_and_fit() + kView + "snapshot one.png\n" + kView + "snapshot two.png\n" + kExit);
    ASSERT_EQ(run.status, 0) << run.messages;
    const IndexedImage one = platform::png_test::read_indexed_png((folder.path() / "one.png").string());
    const IndexedImage two = platform::png_test::read_indexed_png((folder.path() / "two.png").string());
    // Each single peak in yellow over about c +- 3 w of its line, nothing between them.
    const int first = column_of(2346, kLo, kHi), second = column_of(2665, kLo, kHi);
    EXPECT_GT(count_colour(one, kSingleColour, first - 8, first + 8), 20);
    EXPECT_GT(count_colour(one, kSingleColour, second - 8, second + 8), 20);
    EXPECT_EQ(count_colour(one, kSingleColour, first + 12, second - 12), 0);
    // Then the sum again, and the results table.
    EXPECT_EQ(count_colour(two, kSingleColour), 0);
    EXPECT_GT(count_colour(two, kSumColour, first - 8, first + 8), 20);
    EXPECT_EQ(two.index_at(80, 100), kPanelColour);
    EXPECT_EQ(folder.read("CO60.$RS"), "");  // EXIT records nothing
}

// A calibration of 10^-9 keV a channel makes the fitted width about 10^9
// channels: the peak alone is drawn level across the view, and nothing else.
TEST(FitResultMenu, IndividualViewOfAPeakFarWiderThanTheView) {
    testing_support::TempFolder folder;
    const std::string script = click_channel(2300, kLo, kHi) + click_channel(2700, kLo, kHi) +
                               click_channel(2346, kLo, kHi) + click_fit_cell() + kView + "snapshot wide.png\n" + kExit;
    const auto run = headless_test::run_headless(script, [](std::ostream&) {
        state::Records records;
        headless_test::start_display(records.display);
        load_spectrum(records, 1, SpectrumSpec{"WIDE.DAT", 1000.0f, 1.0e-9f, 4096});
        show_single_slot(records, kLo, kHi, 1);
        run_fit(records, false);
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(run.messages.find("GAUSS FIT FAILED"), std::string::npos) << run.messages;
    const IndexedImage wide = platform::png_test::read_indexed_png((folder.path() / "wide.png").string());
    int yellow_columns = 0;
    for (int x = 69; x <= 578; ++x) {
        bool yellow = false;
        for (int y = 60; y <= 420 && !yellow; ++y) yellow = wide.index_at(x, y) == kSingleColour;
        yellow_columns += yellow;
    }
    EXPECT_GT(yellow_columns, 500) << run.messages;
}

TEST(FitResultMenu, ImproveFitsAgainFromTheResult) {
    testing_support::TempFolder folder;
    const auto run = fit_co60(marks_and_fit() + kImprove + "snapshot improved.png\n" + kRecord);
    ASSERT_EQ(run.status, 0) << run.messages;
    // CHI and the menu's buttons are back on the message line after the fit's own message.
    const IndexedImage improved = platform::png_test::read_indexed_png((folder.path() / "improved.png").string());
    EXPECT_EQ(improved.index_at(445, 461), 9);  // RECORD IN FILE, right of its label
    EXPECT_EQ(improved.index_at(585, 461), 9);  // EXIT
    const auto chi = run.messages.find("CHI=", run.messages.find("PLEASE WAIT", run.messages.find("PLEASE WAIT") + 1));
    EXPECT_NE(chi, std::string::npos) << run.messages;
    std::size_t waits = 0;
    for (std::size_t at = run.messages.find("PLEASE WAIT"); at != std::string::npos; at = run.messages.find("PLEASE WAIT", at + 1)) ++waits;
    EXPECT_EQ(waits, 2u);
    const auto records = lines_of(folder.read("CO60.$RS"));
    ASSERT_EQ(records.size(), 2u);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(std::stod(records[k].substr(0, 8)), kCo60[k].energy, 0.1);
}

TEST(FitResultMenu, ExpWithTheLeftButtonZoomsAndTheRightOneGoesBack) {
    testing_support::TempFolder folder;
    const std::string script = marks_and_fit() + "snapshot fit.png\n" + kExpCellRight + kExpCell +
                               click_channel(2320, kLo, kHi) + click_channel(2380, kLo, kHi) + "snapshot zoom.png\n" +
                               kExpCellRight + "snapshot back.png\n" + kRecord;
    const auto run = fit_co60(script);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(run.messages.find("DEFINE EXPANSION LIMITS"), std::string::npos);
    const auto image = [&](const char* name) {
        return platform::png_test::read_indexed_png((folder.path() / name).string());
    };
    // The taller line's apex: channel 2346.5 in the slot's window, then in 2320..2380.
    const double fitted = peak_column(image("fit.png"), kSumColour, 400);
    EXPECT_NEAR(fitted, column_of(2346, kLo, kHi), 2.0);
    EXPECT_NEAR(peak_column(image("zoom.png"), kSumColour, 578), 68 + (2346.456 - 2320) * 511.0 / 60.0, 6.0);
    EXPECT_EQ(peak_column(image("back.png"), kSumColour, 400), fitted);
    EXPECT_EQ(lines_of(folder.read("CO60.$RS")).size(), 2u);
}

TEST(FitResultMenu, CopyMirrorsTheFitIntoAPostScriptFile) {
    testing_support::TempFolder folder;
    const auto run = fit_co60(marks_and_fit() + kCopyCell + "key F6\n" + "click 300 300\n" + kExit);
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(run.messages.find("YOUR POSTSCRIPT FILE IS CO60.P01"), std::string::npos) << run.messages;
    const std::string file = folder.read("CO60.P01");
    EXPECT_NE(file.find("0.6 setlinewidth"), std::string::npos);
    EXPECT_NE(file.find("(CO60.DAT) show"), std::string::npos);
    EXPECT_NE(file.find("(NET AREA) show"), std::string::npos);
    const postscript_render::Result rendered = postscript_render::render(folder.path() / "CO60.P01");
    ASSERT_EQ(rendered.exit_status, 0) << rendered.log;
    EXPECT_EQ(rendered.log.find("Error"), std::string::npos) << rendered.log;
    // The fitted curve at the foot of the first line, beside it on the background.
    const int x = column_of(2330, kLo, kHi);
    bool inked = false;
    for (int y = 330; y <= 423 && !inked; ++y)
        inked = rendered.page.inked_near_point(static_cast<int>(0.8 * x + 40.0) + 40, static_cast<int>(0.8 * (930 - y)), 0);
    EXPECT_TRUE(inked);
}

// A PostScript copy made on the first of two displayed spectra, whose fit
// then fails on the second (its 500 keV channels leave the marks no room):
// the file is still finished and named, not left without its trailer.
TEST(FitResultMenu, FitFailingLaterInTheWalkStillFinishesTheCopy) {
    testing_support::TempFolder folder;
    const auto run = headless_test::run_headless(
        marks_and_fit() + kCopyCell + "key F6\n" + "click 300 300\n" + kRecord, [](std::ostream&) {
            state::Records records;
            headless_test::start_display(records.display);
            load_spectrum(records, 1, SpectrumSpec{"CO60.DAT", 0.0f, 0.5f, 4096});
            load_spectrum(records, 2, SpectrumSpec{"COARSE.DAT", 0.0f, 500.0f, 16});
            show_single_slot(records, kLo, kHi, 2);
            show_second_slot(records, 1, 16, 6000);
            run_fit(records, true);
        });
    ASSERT_EQ(run.status, 0) << run.messages;
    ASSERT_NE(run.messages.find("GAUSS FIT FAILED"), std::string::npos) << run.messages;
    EXPECT_NE(run.messages.find("YOUR POSTSCRIPT FILE IS CO60.P01"), std::string::npos) << run.messages;
    EXPECT_NE(folder.read("CO60.P01").find("showpage"), std::string::npos);
}

TEST(FitResultMenu, WalkOverAllLoadedSpectraCarriesTheMarksByEnergy) {
    testing_support::TempFolder folder;
    const SpectrumSpec specs[4] = {{"CO60A.DAT", 0.0f, 0.5f, 4096},
                                   {"CO60B.DAT", 2.0f, 0.45f, 4096},
                                   {"CO60C.DAT", -1.5f, 0.55f, 4096},
                                   {"CO60D.DAT", 0.0f, 0.5f, 2600}};  // the view is cut at 2600: the high limit falls outside
    const auto run = headless_test::run_headless(marks_and_fit() + kRecord + kRecord + kRecord, [&](std::ostream&) {
        state::Records records;
        headless_test::start_display(records.display);
        for (int s = 1; s <= 4; ++s) load_spectrum(records, s, specs[s - 1]);
        show_single_slot(records, kLo, kHi, 4);
        run_fit(records, true);
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    for (const char* name : {"CO60A.$RS", "CO60B.$RS", "CO60C.$RS"}) {
        SCOPED_TRACE(name);
        const auto records = lines_of(folder.read(name));
        ASSERT_EQ(records.size(), 2u);
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(std::stod(records[k].substr(0, 8)), kCo60[k].energy, 0.1);
    }
    EXPECT_EQ(folder.read("CO60D.$RS"), "");  // skipped: its report stays empty
}

}  // namespace
