// The uncertainties RECORD IN FILE writes for fitted peaks of a seeded
// Poisson spectrum: the centroid's in keV, whatever the keV per channel, and
// the area's of two peaks half a FWHM apart, which share their counts.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/tools/peaks/tests/fit_session_support.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;

namespace {

using namespace fit_test;

constexpr int kLo = 1900, kHi = 2155;  // two pixels a channel
constexpr double kFwhmChannels = 8.0, kBackground = 100.0;

struct Calibration {
    float a, b, c;
};

struct Record {
    double centroid_error, area, area_error, background;
};

std::vector<Record> records_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<Record> out;
    for (std::string r; std::getline(in, r);) {
        if (r.size() < 74) continue;
        out.push_back({std::stod(r.substr(8, 5)), std::stod(r.substr(20, 11)), std::stod(r.substr(31, 7)),
                       std::stod(r.substr(38, 12))});
    }
    return out;
}

// Peaks of `area` counts and 8 channels FWHM at `centres` on a flat background,
// seed 7; marks on the rounded centres, limits 4 FWHM outside them.
std::vector<Record> fit_and_record(const std::vector<double>& centres, double area, Calibration cal) {
    testing_support::TempFolder folder;
    std::string script = click_channel(static_cast<int>(centres.front() - 4 * kFwhmChannels), kLo, kHi) +
                         click_channel(static_cast<int>(centres.back() + 4 * kFwhmChannels), kLo, kHi);
    for (const double c : centres) script += click_channel(static_cast<int>(std::lround(c)), kLo, kHi);
    script += click_fit_cell() + kRecord;
    const auto run = headless_test::run_headless(script, [&](std::ostream&) {
        state::Records records;
        headless_test::start_display(records.display);
        const double height = area / (synthetic::width_of(kFwhmChannels) * std::sqrt(std::numbers::pi));
        std::vector<synthetic::Peak> peaks;
        for (const double c : centres) peaks.push_back({height, c, kFwhmChannels});
        const auto counts = synthetic::make_poisson_spectrum({kBackground, 0.0}, peaks, false, 7);
        for (int ch = 1; ch <= 4096; ++ch) records.spectra.counts.at(1, ch) = counts[static_cast<std::size_t>(ch - 1)];
        records.spectra.calibration.a[1] = cal.a;
        records.spectra.calibration.b[1] = cal.b;
        records.spectra.calibration.c[1] = cal.c;
        records.spectra.calibration.nch[1] = 4096;
        records.spectra.names.name[1].assign("SEEDED.DAT");
        files::open_peak_report(records.spectra, records.reports, 1);
        show_single_slot(records, kLo, kHi, 1);
        records.fit.reference_fwhm = static_cast<float>(kFwhmChannels) * cal.b;  // the same start width in channels
        run_fit(records, false);
    });
    EXPECT_EQ(run.status, 0) << run.messages;
    return records_of(folder.read("SEEDED.$RS"));
}

TEST(FitRecordErrors, CentroidErrorIsTheChannelErrorTimesTheSlopeAtTheCentroid) {
    const std::vector<double> centre = {2000.3};
    constexpr double kArea = 2000.0;
    const std::vector<Record> base = fit_and_record(centre, kArea, {0.0f, 2.0f, 0.0f});
    ASSERT_EQ(base.size(), 1u);
    // About 0.08 channel for 2000 counts of 8 channels FWHM: at 2 keV a channel 0.15 keV.
    ASSERT_GT(base[0].centroid_error, 0.1);
    ASSERT_LT(base[0].centroid_error, 1.0);
    struct Case {
        Calibration cal;
        double slope;  // keV a channel at the centroid, b + 2 c x
    };
    for (const Case& c : {Case{{0.0f, 0.5f, 0.0f}, 0.5}, Case{{0.0f, 8.0f, 0.0f}, 8.0},
                          Case{{10.0f, 2.0f, 1.0e-3f}, 2.0 + 2.0e-3 * 2000.3}}) {
        const std::vector<Record> r = fit_and_record(centre, kArea, c.cal);
        ASSERT_EQ(r.size(), 1u);
        // Two decimals each, the base's rounding scaled with it.
        EXPECT_NEAR(r[0].centroid_error, base[0].centroid_error * c.slope / 2.0, 0.005 * (1.0 + c.slope / 2.0) + 1e-9)
            << "slope " << c.slope;
    }
}

TEST(FitRecordErrors, PeaksHalfAFwhmApartCarryTheCovarianceOfTheirAreas) {
    constexpr double kArea = 1.0e4;
    const std::vector<Record> doublet = fit_and_record({2000.3, 2004.3}, kArea, {0.0f, 0.5f, 0.0f});
    ASSERT_EQ(doublet.size(), 2u);
    for (const Record& r : doublet) {
        const double counting = std::floor(std::sqrt(r.area + r.background));
        // The pull study finds the areas of such doublets scattering some 40
        // times more than counting says; the error follows the scatter.
        EXPECT_GT(r.area_error, 5.0 * counting) << "area " << r.area;
        EXPECT_LT(std::fabs(r.area - kArea), 3.0 * r.area_error) << "area " << r.area;
    }
    // A lone peak keeps the counting estimate.
    const std::vector<Record> single = fit_and_record({2000.3}, kArea, {0.0f, 0.5f, 0.0f});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].area_error, std::floor(std::sqrt(single[0].area + single[0].background)));
}

}  // namespace
