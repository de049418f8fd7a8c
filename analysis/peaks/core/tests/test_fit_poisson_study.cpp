// How well the fit's errors describe the scatter of fitted areas: one peak of
// 10^4 counts on a flat background of 100 per channel, 200 Poisson spectra.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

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

}  // namespace

TEST(FitPoissonStudy, AreaPullsOver200Seeds) {
    constexpr double kArea = 1.0e4, kFwhm = 8.0, kBackground = 100.0, kChannel = 2000.3;
    const double w_true = synthetic::width_of(kFwhm);
    const double height = kArea / (w_true * std::sqrt(std::numbers::pi));
    const synthetic::Line flat{kBackground, 0.0};
    auto work = std::make_unique<FitWorkspace>();
    const std::vector<std::int16_t> marks = {1968, 2000, 2032}, percentages = {100, 100, 100};
    BackgroundCoefficients bg;
    bg.values[0] = static_cast<float>(kBackground);
    bg.count = 1;
    std::vector<double> pull_covariance, pull_record, relative;
    int failures = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const auto counts = synthetic::make_poisson_spectrum(flat, {{height, kChannel, kFwhm}}, false, seed);
        MultipletFitRequest request;
        request.spectrum = {counts, 1};
        request.marks = marks;
        request.percentages = percentages;
        request.background = bg;
        request.fwhm_channels = static_cast<float>(kFwhm);
        PeakParameters a;
        ParameterErrors err{};
        if (!fit_multiplet(request, a, err, *work, {}).ok) {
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
