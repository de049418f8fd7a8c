// How well the fit's errors describe the scatter of fitted areas: one peak of
// 10^4 counts on a flat background of 100 per channel, 200 Poisson spectra.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "analysis/peaks/core/fit_record_errors.hpp"
#include "analysis/peaks/core/multiplet_fit.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"

using namespace peaks;

namespace {

struct Spread {
    double mean = 0.0, sd = 0.0;
};

Spread spread_of(const std::vector<double>& v) {
    Spread s;
    for (double x : v) s.mean += x;
    s.mean /= static_cast<double>(v.size());
    for (double x : v) s.sd += (x - s.mean) * (x - s.mean);
    s.sd = std::sqrt(s.sd / static_cast<double>(v.size() - 1));
    return s;
}

// The fit of counts over marks (start heights 100 %) on a flat background of
// `level` counts a channel with the start FWHM `fwhm`; false when it failed.
bool fit_flat(const std::vector<std::int32_t>& counts, const std::vector<std::int16_t>& marks, double level,
              double fwhm, FitWorkspace& work, PeakParameters& a) {
    const std::vector<std::int16_t> percentages(marks.size(), 100);
    MultipletFitRequest request;
    request.spectrum = {counts, 1};
    request.marks = marks;
    request.percentages = percentages;
    request.background.values[0] = static_cast<float>(level);
    request.background.count = 1;
    request.fwhm_channels = static_cast<float>(fwhm);
    ParameterErrors err{};
    return fit_multiplet(request, a, err, work, {}).ok;
}

}  // namespace

TEST(FitPoissonStudy, AreaPullsOver200Seeds) {
    constexpr double kArea = 1.0e4, kFwhm = 8.0, kBackground = 100.0, kChannel = 2000.3;
    const double w_true = synthetic::width_of(kFwhm);
    const double height = kArea / (w_true * std::sqrt(std::numbers::pi));
    const synthetic::Line flat{kBackground, 0.0};
    auto work = std::make_unique<FitWorkspace>();
    const std::vector<std::int16_t> marks = {1968, 2000, 2032};
    std::vector<double> pull_covariance, pull_record, relative;
    int failures = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const auto counts = synthetic::make_poisson_spectrum(flat, {{height, kChannel, kFwhm}}, false, seed);
        PeakParameters a;
        if (!fit_flat(counts, marks, kBackground, kFwhm, *work, a)) {
            ++failures;
            continue;
        }
        const double h = a.height(0), w = a.width(0);
        const double area = h * w * std::sqrt(std::numbers::pi);
        // Area error from the covariance of height and width.
        const auto& cov = work->matrices.work;
        const double var_h = cov[0], var_w = cov[2 * fit_matrix_dimension + 2], cov_hw = cov[2 * fit_matrix_dimension];
        const double sigma = area * std::sqrt(var_h / (h * h) + var_w / (w * w) + 2.0 * cov_hw / (h * w));
        // The error the reports write: sqrt(net area + background area), background area 6 w b + b.
        const double record = std::sqrt(area + 6.0 * w * kBackground + kBackground);
        pull_covariance.push_back((area - kArea) / sigma);
        pull_record.push_back((area - kArea) / record);
        relative.push_back((area - kArea) / kArea);
    }
    EXPECT_EQ(failures, 0);
    const Spread cov = spread_of(pull_covariance), rec = spread_of(pull_record), rel = spread_of(relative);
    std::printf("(fitted - true area) / ERR over %zu fits:\n", pull_covariance.size());
    std::printf("  ERR from the covariance:          mean %+.3f  sd %.3f\n", cov.mean, cov.sd);
    std::printf("  ERR of the report, sqrt(A+6wb+b): mean %+.3f  sd %.3f\n", rec.mean, rec.sd);
    std::printf("  relative area error:              mean %+.4f  sd %.4f\n", rel.mean, rel.sd);
    // Unbiased within a few standard errors of the mean, and errors of the right size.
    EXPECT_LT(std::fabs(cov.mean), 0.25);
    EXPECT_GT(cov.sd, 0.6);
    EXPECT_LT(cov.sd, 1.4);
}

namespace {

// One fitted peak of a seeded spectrum: its area, and the area errors a
// record writes by counting alone and with the covariance.
struct FittedArea {
    double area = 0.0;
    std::int32_t counting = 0, recorded = 0;
};

// Peaks of equal area kArea and FWHM kFwhm on a flat kBackground, fitted
// over centre +- 4 FWHM with a mark on each true channel, over `seeds` spectra.
constexpr double kArea = 1.0e4, kFwhm = 8.0, kBackground = 100.0;

std::vector<std::vector<FittedArea>> fit_seeded(const std::vector<double>& channels, unsigned seeds) {
    const double height = kArea / (synthetic::width_of(kFwhm) * std::sqrt(std::numbers::pi));
    std::vector<synthetic::Peak> peaks;
    std::vector<std::int16_t> marks = {static_cast<std::int16_t>(channels.front() - 4 * kFwhm)};
    for (const double c : channels) {
        peaks.push_back({height, c, kFwhm});
        marks.push_back(static_cast<std::int16_t>(std::lround(c)));
    }
    marks.push_back(static_cast<std::int16_t>(channels.back() + 4 * kFwhm));
    auto work = std::make_unique<FitWorkspace>();
    std::vector<std::vector<FittedArea>> out(channels.size());
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        const auto counts = synthetic::make_poisson_spectrum({kBackground, 0.0}, peaks, false, seed);
        PeakParameters a;
        if (!fit_flat(counts, marks, kBackground, kFwhm, *work, a)) continue;
        for (std::size_t k = 0; k < channels.size(); ++k) {
            const int peak = static_cast<int>(k);
            const double factor = std::sqrt(std::numbers::pi);
            FittedArea f;
            f.area = a.height(peak) * a.width(peak) * factor;
            const auto net = static_cast<std::int32_t>(f.area);
            const auto background = static_cast<std::int32_t>(6.0 * a.width(peak) * kBackground + kBackground);
            f.counting = static_cast<std::int32_t>(std::sqrt(static_cast<double>(net) + background));
            f.recorded = recorded_area_error(
                net, background, factor * height_width_standard_error(work->matrices.work, a, peak),
                static_cast<int>(channels.size()));
            out[k].push_back(f);
        }
    }
    return out;
}

std::vector<double> pulls(const std::vector<FittedArea>& fits, std::int32_t FittedArea::*error) {
    std::vector<double> v;
    for (const FittedArea& f : fits) v.push_back((f.area - kArea) / (f.*error));
    return v;
}

}  // namespace

// Peaks 0.5 to 1 FWHM apart share their counts: the areas scatter far more
// than counting says, and the record's error follows that scatter.
TEST(FitPoissonStudy, DoubletAreaPullsOver200Seeds) {
    std::printf("doublets of 2 x %.0f counts, FWHM %.0f, on %.0f a channel:\n", kArea, kFwhm, kBackground);
    for (const double apart : {0.5, 0.75, 1.0}) {
        const auto fits = fit_seeded({2000.3, 2000.3 + apart * kFwhm}, 200);
        for (std::size_t k = 0; k < fits.size(); ++k) {
            ASSERT_GE(fits[k].size(), 190u) << apart << " FWHM apart: fits that failed";
            const Spread recorded = spread_of(pulls(fits[k], &FittedArea::recorded));
            const Spread counting = spread_of(pulls(fits[k], &FittedArea::counting));
            std::printf("  %.2f FWHM apart, peak %zu: pull sd with the record's error %.3f (mean %+.3f), "
                        "by counting alone %.3f\n", apart, k + 1, recorded.sd, recorded.mean, counting.sd);
            EXPECT_GT(recorded.sd, 0.6) << apart << " FWHM apart, peak " << k + 1;
            EXPECT_LT(recorded.sd, 1.4) << apart << " FWHM apart, peak " << k + 1;
            EXPECT_LT(std::fabs(recorded.mean), 0.3) << apart << " FWHM apart, peak " << k + 1;
        }
    }
}

// A lone peak keeps the counting estimate, whose pulls already spread by about 1.
TEST(FitPoissonStudy, SinglePeakRecordErrorStaysTheCountingEstimate) {
    const auto fits = fit_seeded({2000.3}, 200);
    ASSERT_EQ(fits[0].size(), 200u);
    for (const FittedArea& f : fits[0]) EXPECT_EQ(f.recorded, f.counting);
    const Spread recorded = spread_of(pulls(fits[0], &FittedArea::recorded));
    std::printf("single peak: pull sd with the record's error %.3f (mean %+.3f)\n", recorded.sd, recorded.mean);
    EXPECT_GT(recorded.sd, 0.6);
    EXPECT_LT(recorded.sd, 1.4);
}
