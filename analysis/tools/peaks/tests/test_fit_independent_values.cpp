// The figures a FIT record shows, worked out here from the counts of a small
// fixture instead of taken from the program: one peak over channels
// 496..504 whose counts are the same on both sides of channel 500. The ends
// give the linear background (46 counts a channel); by the symmetry the
// centroid is channel 500; the height H and width w that minimise
// chi-square there are found below by Gauss-Newton steps in double, and
// CHI, the FWHM, the net area, the background area and the error follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/tools/peaks/tests/fit_session_support.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using namespace fit_test;

constexpr int kLow = 496, kPeak = 500, kHigh = 504;
constexpr int kCounts[9] = {46, 93, 171, 286, 322, 286, 171, 93, 46};
constexpr int kBackground = 46;                          // the line through the counts at both limits
constexpr std::int16_t kViewLow = 300, kViewHigh = 811;  // one channel a pixel

struct Expected {
    double height = 300, width = 2.4, chi = 0;
};

// chi-square = sum (y - H g)^2 / s^2 over window indexes i = 1..9, with
// y = counts - 46, s^2 = counts + 46 and g = exp(-((i - 5) / w)^2).
Expected worked_out() {
    Expected e;
    for (int step = 0; step < 100; ++step) {
        double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
        for (int i = 1; i <= 9; ++i) {
            const double u = (i - 5) / e.width, g = std::exp(-u * u);
            const double dh = g, dw = e.height * g * 2.0 * u * u / e.width;
            const double w2 = 1.0 / (kCounts[i - 1] + kBackground);
            const double d = kCounts[i - 1] - kBackground - e.height * g;
            a11 += dh * dh * w2, a12 += dh * dw * w2, a22 += dw * dw * w2;
            b1 += dh * d * w2, b2 += dw * d * w2;
        }
        const double det = a11 * a22 - a12 * a12;
        e.height += (b1 * a22 - b2 * a12) / det;
        e.width += (a11 * b2 - a12 * b1) / det;
    }
    double chisq = 0;
    for (int i = 1; i <= 9; ++i) {
        const double d = kCounts[i - 1] - kBackground - e.height * std::exp(-std::pow((i - 5) / e.width, 2));
        chisq += d * d / (kCounts[i - 1] + kBackground);
    }
    e.chi = std::sqrt(chisq / 9.0);
    return e;
}

TEST(FitIndependentValues, RecordOfASymmetricPeakFromItsCounts) {
    const Expected e = worked_out();
    ASSERT_NEAR(e.width, 2.176, 0.002);  // as a search over a grid of H and w finds it
    // Every model value is at least 1 count inside the window (the fit sets
    // smaller running totals to 0, which the sums above leave out).
    ASSERT_GE(e.height * std::exp(-std::pow(4 / e.width, 2)), 1.0);

    const testing_support::TempFolder folder;  // the spectrum's report opens here
    const std::string script = click_channel(kLow, kViewLow, kViewHigh) + click_channel(kHigh, kViewLow, kViewHigh) +
                               click_channel(kPeak, kViewLow, kViewHigh) + click_fit_cell() + kRecord;
    const headless_test::ChildRun run = headless_test::run_headless(script, [](std::ostream&) {
        state::Records records;
        headless_test::start_display(records.display);
        load_spectrum(records, 1, SpectrumSpec{"SYM.DAT", 0.0f, 0.5f, 1024});
        for (int ch = 1; ch <= 1024; ++ch) records.spectra.counts.at(1, ch) = kBackground;
        for (int i = 0; i < 9; ++i) records.spectra.counts.at(1, kLow + i) = kCounts[i];
        show_single_slot(records, kViewLow, kViewHigh, 1);
        records.fit.reference_fwhm = 2.0f;
        run_fit(records, false);
    });
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::vector<std::string> records = lines_of(folder.read("SYM.$RS"));
    ASSERT_EQ(records.size(), 1u) << run.messages;
    const std::string& r = records[0];

    const double area = std::floor(e.width * e.height * 1.7724539);
    // Background at channel int(500 + 1.5) over a band of 6 w and one channel.
    const double background = std::floor(6.0 * e.width * kBackground + kBackground);
    char expected[96];
    std::snprintf(expected, sizeof expected, "%8.2f", 0.5 * kPeak);
    EXPECT_EQ(r.substr(0, 8), expected) << r;
    std::snprintf(expected, sizeof expected, "%7.2f", e.width * 0.5 * 1.665109);
    EXPECT_EQ(r.substr(13, 7), expected) << r;
    EXPECT_NEAR(std::stod(r.substr(20, 11)), area, 1.0) << r;
    EXPECT_EQ(std::stod(r.substr(38, 12)), background) << r;
    EXPECT_EQ(std::stod(r.substr(31, 7)), std::floor(std::sqrt(std::stod(r.substr(20, 11)) + background))) << r;
    EXPECT_NEAR(std::stod(r.substr(63, 11)), kPeak, 0.002) << r;
    std::snprintf(expected, sizeof expected, "%5.1f", e.chi);
    EXPECT_EQ(r.substr(74, 5), expected) << r << " CHI " << e.chi;
    std::snprintf(expected, sizeof expected, "CHI=%.1f", e.chi);
    EXPECT_NE(run.messages.find(expected), std::string::npos) << run.messages;
}

}  // namespace
