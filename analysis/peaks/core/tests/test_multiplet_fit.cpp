/*
 * Tests the least-squares fit of up to 18 peaks on a given background, from whole fits down to the
 * normal equations. The fixture's fit() turns a window, peak marks and a background line into a
 * request, and leaves the fitted parameters in a and their errors in err. Each peak has three
 * parameters in the order height, centroid, width, and centroids count from 1 at the window's low
 * channel. A normal fit makes its own start values, whereas an improve starts from what a already
 * holds, so the improve tests fill a first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/peaks/core/multiplet_fit.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"

using namespace peaks;
using synthetic::Line;
using synthetic::Peak;

namespace {

// The tail flag shapes the generated spectrum and shape steers the fit; the two are separate, so a
// case with a tail has to set both.
struct FitCase {
    std::string name;
    Line line;
    std::vector<Peak> peaks;
    bool tail = false;
    PeakShape shape;
    double start_fwhm_factor = 1.0;  // start FWHM over the true one
    std::int16_t low = 0, high = 0;
};

// The spectrum and the fit get the same line, so a departure of the fitted peaks is not due to a
// wrong background. A flat line is passed as one coefficient, a sloped one as two.
BackgroundCoefficients background_of(const Line& line) {
    BackgroundCoefficients bg;
    bg.values[0] = static_cast<float>(line.a);
    bg.values[1] = static_cast<float>(line.b);
    bg.count = line.b == 0.0 ? 1 : 2;
    return bg;
}

// GoogleTest builds a new fixture for each test, but a and err carry over between several fit()
// calls within one test.
class MultipletFit : public ::testing::Test {
protected:
    std::unique_ptr<FitWorkspace> work = std::make_unique<FitWorkspace>();
    PeakParameters a;
    ParameterErrors err{};
    std::vector<std::int16_t> marks, percentages;

    // The marks run low limit, peak channels, high limit, so a list of n peaks gives n + 2 marks,
    // with one percentage for each. The 1 beside the counts is the channel number of their first
    // element.
    MultipletFitResult fit(const std::vector<std::int32_t>& counts, std::int16_t low,
                           const std::vector<std::int16_t>& peak_channels, std::int16_t high, const Line& line,
                           float fwhm, PeakShape shape = {}, bool improve = false, const StepDisplay& show = {}) {
        marks = {low};
        marks.insert(marks.end(), peak_channels.begin(), peak_channels.end());
        marks.push_back(high);
        percentages.assign(marks.size(), 100);
        MultipletFitRequest request;
        request.spectrum = {counts, 1};
        request.marks = marks;
        request.percentages = percentages;
        request.background = background_of(line);
        request.fwhm_channels = fwhm;
        request.improve = improve;
        request.shape = shape;
        return fit_multiplet(request, a, err, *work, show);
    }
};

}  // namespace

TEST_F(MultipletFit, RecoversNoiseFreePeaks) {
    const Line flat{50.0, 0.0}, sloped{400.0, -0.2};
    PeakShape fixed, common, both, asym;
    fixed.fixed_width = true;
    common.common_width = true;
    both.fixed_width = both.common_width = true;
    asym.asymmetric = true;
    const std::vector<Peak> single = {{1500.0, 1050.3, 7.0}};
    const std::vector<Peak> doublet = {{2000.0, 1040.2, 6.0}, {900.0, 1049.2, 6.0}};  // 1.5 FWHM apart
    // The start factor is 1.0 wherever the width is fixed: a fixed width is not fitted, so a wrong
    // start would stay in the result. The other cases start 20 to 30 percent off to make the fit
    // work for its width.
    const std::vector<FitCase> cases = {
        {"single, flat", flat, single, false, {}, 1.3, 1020, 1080},
        {"single, sloped", sloped, single, false, {}, 0.8, 1020, 1080},
        {"doublet, flat", flat, doublet, false, {}, 1.2, 1015, 1075},
        {"doublet, sloped", sloped, doublet, false, {}, 1.2, 1015, 1075},
        {"single with tail, flat", flat, single, true, asym, 1.2, 1020, 1080},
        {"doublet with tail, sloped", sloped, doublet, true, asym, 1.2, 1015, 1075},
        {"single, fixed", flat, single, false, fixed, 1.0, 1020, 1080},
        {"doublet, fixed", sloped, doublet, false, fixed, 1.0, 1015, 1075},
        {"doublet, common", flat, doublet, false, common, 1.3, 1015, 1075},
        {"doublet, fixed and common", sloped, doublet, false, both, 1.0, 1015, 1075},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto counts = synthetic::make_spectrum(c.line, c.peaks, c.tail);
        std::vector<std::int16_t> at;
        for (const Peak& p : c.peaks) at.push_back(static_cast<std::int16_t>(std::lround(p.channel)));
        // One start FWHM serves all peaks, taken from the first; the doublets here have equal
        // widths.
        const float fwhm = static_cast<float>(c.peaks[0].fwhm * c.start_fwhm_factor);
        const MultipletFitResult r = fit(counts, c.low, at, c.high, c.line, fwhm, c.shape);
        ASSERT_TRUE(r.ok);
        // Counts are whole numbers, so even a spectrum without noise differs slightly from the
        // model and chi is small but not 0.
        EXPECT_LT(r.chi, 0.2f);
        for (std::size_t k = 0; k < c.peaks.size(); ++k) {
            const Peak& p = c.peaks[k];
            const int i = static_cast<int>(k);
            EXPECT_NEAR(a.height(i), p.height, 0.005 * p.height) << "peak " << k;
            // An index in the window becomes a channel by adding low - 1: index 31.3 with low 1020
            // is channel 1050.3.
            EXPECT_NEAR(a.centroid(i) + c.low - 1, p.channel, 0.02) << "peak " << k;
            if (c.shape.fixed_width && c.shape.common_width) {
                // The mean of equal widths, (w + w) 3 / 6 in single precision.
                EXPECT_FLOAT_EQ(a.width(i), fwhm * 0.6005612f) << "peak " << k;
            } else if (c.shape.fixed_width) {
                // For exp(-((x - c) / w)^2) the half height lies at w sqrt(ln 2), so w = FWHM / (2
                // sqrt(ln 2)) = 0.6005612 FWHM. The comparison is exact because a fixed width must
                // come back untouched.
                EXPECT_EQ(a.width(i), fwhm * 0.6005612f) << "peak " << k;
            } else {
                EXPECT_NEAR(a.width(i), synthetic::width_of(p.fwhm), 0.005 * synthetic::width_of(p.fwhm));
            }
            if (c.shape.common_width) {
                EXPECT_EQ(a.width(i), a.width(0));
            }
            // Errors lie three to a peak, so 3 * k is the error of the height of peak k.
            EXPECT_GT(err[3 * k], 0.0f);
        }
    }
}

// The true widths are about 3.00 and 4.20 channels (FWHM 5 and 7), and one shared value has to
// settle between them.
TEST_F(MultipletFit, CommonWidthIsTheMeanOfUnequalWidths) {
    const Line flat{50.0, 0.0};
    const std::vector<Peak> peaks = {{2000.0, 1040.2, 5.0}, {900.0, 1060.2, 7.0}};
    const auto counts = synthetic::make_spectrum(flat, peaks, false);
    PeakShape common;
    common.common_width = true;
    ASSERT_TRUE(fit(counts, 1015, {1040, 1060}, 1085, flat, 6.0f, common).ok);
    EXPECT_EQ(a.width(0), a.width(1));
    EXPECT_GT(a.width(0), synthetic::width_of(5.0));
    EXPECT_LT(a.width(0), synthetic::width_of(7.0));
}

// Pairs of cases sit on either side of a limit: 500 to 501 is 2 channels and fails, 500 to 502 is
// 3 and passes; 300 to 811 is 512 channels and passes, 300 to 812 is 513 and fails.
TEST_F(MultipletFit, LimitsAndFailures) {
    const Line flat{10.0, 0.0};
    auto counts = synthetic::make_spectrum(flat, {{90.0, 501.0, 1.5}}, false);
    struct Case {
        const char* what;
        std::int16_t low;
        std::vector<std::int16_t> peaks;
        std::int16_t high;
        float fwhm;
        bool ok;
    };
    const std::vector<std::int16_t> nineteen(19, 501);
    const std::vector<Case> cases = {
        {"2 channels", 500, {500}, 501, 1.5f, false},
        {"3 channels", 500, {501}, 502, 1.5f, true},
        {"no peak", 480, {}, 520, 1.5f, false},
        {"19 peaks", 480, nineteen, 520, 1.5f, false},
        {"513 channels", 300, {501}, 812, 1.5f, false},
        {"512 channels", 300, {501}, 811, 1.5f, true},
        {"high beyond the counts", 4000, {4050}, 4097, 1.5f, false},
        {"low before the counts", 0, {10}, 40, 1.5f, false},
        {"start FWHM 0", 480, {501}, 520, 0.0f, false},
        {"start FWHM negative", 480, {501}, 520, -2.0f, false},
        {"start FWHM NaN", 480, {501}, 520, std::nanf(""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit(counts, c.low, c.peaks, c.high, flat, c.fwhm).ok, c.ok) << c.what;
    }
}

TEST_F(MultipletFit, PeakMarkedOnAnEmptyChannelFits) {
    // No background; the mark sits on the peak's foot where the count is 0,
    // so the start height would be 0 and the derivatives of c and w vanish.
    const Line none{0.0, 0.0};
    const auto counts = synthetic::make_spectrum(none, {{400.0, 1050.0, 6.0}}, false);
    // The mark is 12 channels from the centre, where the peak has 400 exp(-(12 / 3.603)^2) = 0.006
    // counts, stored as 0. This guards the premise of the test.
    ASSERT_EQ(counts[1062 - 1], 0);
    const MultipletFitResult r = fit(counts, 1036, {1062}, 1066, none, 6.0f);
    ASSERT_TRUE(r.ok);
    EXPECT_GE(a.height(0), 1.0f);
    EXPECT_GE(a.centroid(0), 1.0f);
    EXPECT_LE(a.centroid(0), 30.0f);
}

TEST_F(MultipletFit, CentroidRunningOffTheWindowIsHeldAtItsLastIndex) {
    // The peak lies beyond the window's right end; only its flank is inside.
    const Line flat{20.0, 0.0};
    const auto counts = synthetic::make_spectrum(flat, {{2000.0, 1068.0, 6.0}}, false);
    // The true centre, channel 1068, would be index 39, outside the 31 channels from 1030 to 1060.
    // Index 30 is channel 1059.
    ASSERT_TRUE(fit(counts, 1030, {1058}, 1060, flat, 6.0f).ok);
    EXPECT_EQ(a.centroid(0), 30.0f) << "NDATA - 1 of a 31-channel window";
}

TEST_F(MultipletFit, NaNStartParametersFailAnImprove) {
    const Line flat{20.0, 0.0};
    const auto counts = synthetic::make_spectrum(flat, {{800.0, 1050.0, 6.0}}, false);
    // Only the height is bad; centroid and width are plausible, so the failure comes from the NaN
    // alone.
    a.height(0) = std::nanf("");
    a.centroid(0) = 20.0f;
    a.width(0) = 3.6f;
    EXPECT_FALSE(fit(counts, 1030, {1050}, 1070, flat, 6.0f, {}, true).ok);
}

TEST_F(MultipletFit, NormalFitShowsEveryStep) {
    const Line flat{50.0, 0.0};
    const auto counts = synthetic::make_poisson_spectrum(flat, {{1500.0, 1050.3, 7.0}}, false, 7);
    std::vector<std::int32_t> shown;
    const MultipletFitResult r =
        fit(counts, 1020, {1050}, 1080, flat, 9.0f, {}, false, [&](std::int32_t n) { shown.push_back(n); });
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(static_cast<std::int32_t>(shown.size()), r.steps);
    ASSERT_GE(r.steps, 6) << "six small changes end a normal fit";
    // The display is called once per step with a number that starts at 2 and rises by one: 2, 3, 4
    // and so on.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<std::int32_t>(i) + 2);
}

TEST_F(MultipletFit, ImproveWithNothingToGainRejects23StepsUpToLambda1E20) {
    // Counts equal the background and the peak's model stays below one count
    // at every channel: chi-square is 0, so no step can be accepted.
    const Line flat{100.0, 0.0};
    const auto counts = synthetic::make_spectrum(flat, {}, false);
    // The nearest channels are half a channel from the centroid, where the model is exp(-(0.5 /
    // 0.3)^2) = 0.06, below one count and so taken as 0.
    a.height(0) = 1.0f;
    a.centroid(0) = 10.5f;
    a.width(0) = 0.3f;
    std::vector<std::int32_t> shown;
    const MultipletFitResult r =
        fit(counts, 1000, {1010}, 1020, flat, 0.5f, {}, true, [&](std::int32_t n) { shown.push_back(n); });
    ASSERT_TRUE(r.ok);
    // The starting call makes the first rejected step, the loop the other 22.
    EXPECT_EQ(r.steps, 22);
    EXPECT_GE(r.lambda, 1.0E20f);
    // The upper bound matters as well: one more tenfold rise of lambda would reach 1.0E21 and fail
    // here.
    EXPECT_LT(r.lambda, 1.0E21f);
    EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 3, 4, 5, 6}));  // shown as 1 for five steps, then every fifth
    // Exact comparison, since rejected steps must leave the parameters as they were.
    EXPECT_EQ(a.height(0), 1.0f);
    EXPECT_EQ(a.centroid(0), 10.5f);
    EXPECT_EQ(r.chi, 0.0f);
}

// Both limits at once: 18 peaks give 54 parameters, the largest order the inversion accepts, and
// 1001 to 1512 is 512 channels. The peaks stand 26 channels apart at a FWHM of 6, so they hardly
// overlap.
TEST_F(MultipletFit, EighteenPeaksOver512Channels) {
    const Line sloped{300.0, -0.1};
    std::vector<Peak> peaks;
    std::vector<std::int16_t> at;
    for (int k = 0; k < 18; ++k) {
        peaks.push_back({500.0 + 150.0 * k, 1020.4 + 26.0 * k, 6.0});
        at.push_back(static_cast<std::int16_t>(1020 + 26 * k));
    }
    const auto counts = synthetic::make_spectrum(sloped, peaks, false);
    const MultipletFitResult r = fit(counts, 1001, at, 1512, sloped, 7.0f);
    ASSERT_TRUE(r.ok);
    for (int k = 0; k < 18; ++k) {
        EXPECT_NEAR(a.height(k), peaks[k].height, 0.01 * peaks[k].height) << k;
        EXPECT_NEAR(a.centroid(k) + 1000, peaks[k].channel, 0.03) << k;
        EXPECT_NEAR(a.width(k), synthetic::width_of(6.0), 0.01 * synthetic::width_of(6.0)) << k;
    }
}

TEST(NormalEquations, EqualTheRowByRowSums) {
    // Three overlapping peaks over 40 channels, sums formed here element by element.
    const std::array<float, 9> a = {500, 12.3f, 3.1f, 300, 18.0f, 2.5f, 800, 25.5f, 4.0f};
    std::array<float, 40> y{}, s{};
    for (int i = 0; i < 40; ++i) {
        y[i] = 100.0f + 7.0f * static_cast<float>(i % 5);
        s[i] = std::sqrt(y[i] + 50.0f);
    }
    const auto alpha = std::make_unique<std::array<double, 54 * 54>>();
    std::array<double, 54> beta{};
    std::array<float, 54> dyda{};
    float chisq = 0;
    build_normal_equations(y, s, 40, a, 9, true, *alpha, beta, chisq, dyda);
    double ref_alpha[9][9] = {}, ref_beta[9] = {}, ref_chisq = 0;
    for (int i = 0; i < 40; ++i) {
        std::array<float, 9> d{};
        // Points are numbered from 1 in the model, so element i of y belongs to x = i + 1.
        const float ymod = evaluate_peak_model(static_cast<float>(i + 1), a, 9, true, d);
        // Each channel is weighted by 1 / s^2, s being its standard deviation.
        const double w2 = 1.0 / (static_cast<double>(s[i]) * s[i]);
        const double diff = y[i] - ymod;
        for (int j = 0; j < 9; ++j) {
            for (int k = 0; k < 9; ++k) ref_alpha[j][k] += d[j] * w2 * d[k];
            ref_beta[j] += diff * d[j] * w2;
        }
        ref_chisq += diff * diff * w2;
    }
    for (int j = 0; j < 9; ++j) {
        // The matrix keeps a leading dimension of 54 even with 9 parameters. Running over all
        // pairs checks both triangles, and the added 1e-3 leaves a tolerance of 1e-8 for sums near
        // 0.
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR((*alpha)[k * 54 + j], ref_alpha[j][k], 1e-5 * (std::fabs(ref_alpha[j][k]) + 1e-3)) << j << k;
        EXPECT_NEAR(beta[j], ref_beta[j], 1e-5 * (std::fabs(ref_beta[j]) + 1e-3)) << j;
    }
    EXPECT_NEAR(chisq, ref_chisq, 1e-4 * ref_chisq);
}
