// The normal equations and the inverse give the same bits as the plain sums
// and the plain full-pivot elimination: on noisy multiplets of 1 to 18 peaks
// (narrow and wide, close and far apart, low and high, with and without the
// tail) and on matrices full of equal magnitudes, zeros, NaN and values the
// pivot row holds at 1E-36 or 1E36. Each width of the loops is run by name:
// the pairs every target has and the quads where the processor has them.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/peaks/core/matrix_inversion.hpp"
#include "analysis/peaks/core/multiplet_fit.hpp"
#include "analysis/peaks/core/tests/plain_fit_arithmetic.hpp"

using namespace peaks;

namespace {

constexpr std::size_t kDim = fit_matrix_dimension;
using Matrix = std::array<double, kDim * kDim>;

// Equal bits: a sign of zero or a NaN that differs counts as different.
std::string first_difference(std::span<const double> got, std::span<const double> want) {
    // The length comes from got, so want must be at least as long.
    for (std::size_t i = 0; i < got.size(); ++i)
        if (std::bit_cast<std::uint64_t>(got[i]) != std::bit_cast<std::uint64_t>(want[i]))
            return "element " + std::to_string(i) + ": " + std::to_string(got[i]) + " != " + std::to_string(want[i]);
    // An empty string means equal, so a failing ASSERT_EQ against "" prints the index and both
    // values. The index matters most for tiny values, which std::to_string shows with six decimals
    // only.
    return "";
}

// One fit problem: y holds counts less background, s their standard deviations, and a holds
// height, centroid and width for each peak in turn. Only the first n = 3 * peaks parameters are
// set; the others stay 0.
struct Multiplet {
    std::vector<float> y, s;
    std::array<float, max_fit_parameters> a{};
    int ndata = 0, n = 0;
    bool asymmetric = false;
};

// Peaks at any spacing (several widths apart, or far enough that their
// exponents are held at the limit over most of the window), centroids
// sometimes outside it; data of Poisson noise about other parameters.
Multiplet draw(std::mt19937& random, int peaks, int ndata) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    Multiplet m;
    m.ndata = ndata;
    m.n = 3 * peaks;
    m.asymmetric = u(random) < 0.5f;
    // The product of two uniform numbers favours narrow peaks within 0.3 to 8.3 channels. The
    // spacing is then 0.5 to 12.5 widths, so neighbours range from merged to fully apart.
    const float width = 0.3f + 8.0f * u(random) * u(random);
    const float spacing = width * (0.5f + 12.0f * u(random));
    // Starts between -0.2 and +0.1 widths, while the channels start at 1, so the first centroid
    // usually lies left of the data. With many wide steps the last ones run past ndata.
    float c = -0.2f * width + 0.3f * width * u(random);
    for (int k = 0; k < peaks; ++k) {
        m.a[3 * k] = std::pow(10.0f, 7.0f * u(random));
        m.a[3 * k + 1] = c;
        m.a[3 * k + 2] = width * (0.6f + 0.8f * u(random));
        c += spacing * (0.5f + u(random));
    }
    std::vector<float> unused(kDim);
    for (int i = 0; i < ndata; ++i) {
        const float x = static_cast<float>(i + 1);
        const float background = 1.0f + 300.0f * u(random);
        // The shift of up to 0.15 channel and the factor 1.1 below keep the data off the
        // parameters, so the residuals do not vanish and beta and chisq have real sums to compare.
        const float truth = plain_fit::model(x + 0.3f * (u(random) - 0.5f), m.a.data(), m.n, m.asymmetric, unused.data());
        const float counts = static_cast<float>(std::poisson_distribution<int>(truth * 1.1f + background)(random));
        m.y.push_back(counts - background);
        // y is a difference of two numbers, so both add to its variance: 130 counts over a
        // background of 100 give y = 30 and s = sqrt(230), about 15.2.
        m.s.push_back(counts + background > 0.0f ? std::sqrt(counts + background) : 1.0f);
    }
    return m;
}

class FitArithmeticAgainstPlain : public testing::TestWithParam<VectorWidth> {
protected:
    // Skipping here keeps the test body from running, so the quad loops are not entered on a
    // processor without them. The pairs are never skipped.
    void SetUp() override {
        if (GetParam() == VectorWidth::quads && !quads_available())
            GTEST_SKIP() << "this processor (or target) has no quad variant";
    }
};

}  // namespace

TEST_P(FitArithmeticAgainstPlain, NormalEquationsHaveTheBitsOfThePlainSums) {
    const VectorWidth width = GetParam();
    // Each width starts its own generator from the same seed, so pairs and quads see the same
    // multiplets.
    std::mt19937 random(18);
    // Lengths on both sides of 16 and just below 512, besides odd ones, so that loops taking
    // several channels at a time also have to handle a remainder.
    const std::vector<int> channel_counts = {3, 15, 16, 17, 40, 129, 333, 511, 512};
    const auto alpha = std::make_unique<Matrix>(), plain_alpha = std::make_unique<Matrix>();
    int cases = 0;
    for (int peaks = 1; peaks <= max_fit_peaks; ++peaks) {
        for (const int ndata : channel_counts) {
            for (int draw_number = 0; draw_number < 3; ++draw_number) {
                const Multiplet m = draw(random, peaks, ndata);
                SCOPED_TRACE(std::to_string(peaks) + " peaks over " + std::to_string(ndata) + " channels, draw " +
                             std::to_string(draw_number) + (m.asymmetric ? ", tailed" : ""));
                // Both start from the same non-zero filling and are compared over the whole kDim
                // by kDim array, so an element that one side writes and the other leaves alone
                // shows up, also outside the n by n part.
                alpha->fill(7.0);
                plain_alpha->fill(7.0);
                std::array<double, kDim> beta{}, plain_beta{};
                std::array<float, kDim> dyda{}, plain_dyda{};
                float chisq = 0.0f, plain_chisq = 0.0f;
                build_normal_equations(width, m.y, m.s, ndata, m.a, static_cast<std::int16_t>(m.n), m.asymmetric, *alpha,
                                       beta, chisq, dyda);
                plain_fit::normal_equations(m.y, m.s, ndata, m.a, m.n, m.asymmetric, *plain_alpha, plain_beta,
                                            plain_chisq, plain_dyda);
                ASSERT_EQ(first_difference(*alpha, *plain_alpha), "") << "alpha";
                ASSERT_EQ(first_difference(beta, plain_beta), "") << "beta";
                ASSERT_EQ(std::bit_cast<std::uint32_t>(chisq), std::bit_cast<std::uint32_t>(plain_chisq));
                // Compared as float values, not bits, so +0 and -0 count as equal here. Only the n
                // derivatives in use are checked.
                for (int j = 0; j < m.n; ++j) ASSERT_EQ(dyda[j], plain_dyda[j]) << "derivative " << j;

                // The curvature matrix with the step's 1 + lambda on its diagonal,
                // inverted as the fit inverts it.
                Matrix work = *alpha, plain_work = *alpha;
                for (int j = 0; j < m.n; ++j) {
                    work[j * kDim + j] *= 1.001;
                    plain_work[j * kDim + j] *= 1.001;
                }
                // The right-hand side goes in as beta and is replaced by the solution, so each
                // inversion needs its own copy.
                std::array<double, kDim> step = beta, plain_step = beta;
                const int order = invert_matrix(width, work, static_cast<std::int16_t>(m.n), step, kDim);
                ASSERT_EQ(order, plain_fit::gauss_jordan(plain_work, m.n, plain_step, kDim));
                // An order of 0 means the matrix was refused. Both sides must agree on that, but
                // what they leave in the arrays then is not compared.
                if (order != 0) {
                    ASSERT_EQ(first_difference(work, plain_work), "") << "inverse";
                    ASSERT_EQ(first_difference(step, plain_step), "") << "step";
                }
                ++cases;
            }
        }
    }
    // 18 peak counts, 9 lengths and 3 draws make 486 cases. A change of max_fit_peaks or of the
    // list above has to be carried over here.
    EXPECT_EQ(cases, 18 * 9 * 3);
}

TEST_P(FitArithmeticAgainstPlain, ParametersPastTheLastWholePeakKeepTheDerivativesPassedIn) {
    std::mt19937 random(7);
    const auto alpha = std::make_unique<Matrix>(), plain_alpha = std::make_unique<Matrix>();
    for (const int peaks : {1, 2, 5}) {
        for (const int extra : {1, 2}) {
            const Multiplet m = draw(random, peaks, 37);
            // One or two parameters more than whole triples, for example n = 4 or 5 with one peak.
            // Their values in m.a are the zeros left by draw.
            const int n = m.n + extra;
            SCOPED_TRACE(std::to_string(peaks) + " peaks and " + std::to_string(extra) + " more parameters");
            alpha->fill(7.0);
            plain_alpha->fill(7.0);
            std::array<double, kDim> beta{}, plain_beta{};
            std::array<float, kDim> dyda{}, plain_dyda{};
            // Every slot gets its own non-zero value (0.25, 0.5, 0.75, ...), the same on both
            // sides, so an overwritten or swapped slot cannot pass for the right one.
            for (std::size_t j = 0; j < kDim; ++j) dyda[j] = plain_dyda[j] = 0.25f * static_cast<float>(j + 1);
            float chisq = 0.0f, plain_chisq = 0.0f;
            build_normal_equations(GetParam(), m.y, m.s, m.ndata, m.a, static_cast<std::int16_t>(n), m.asymmetric,
                                   *alpha, beta, chisq, dyda);
            plain_fit::normal_equations(m.y, m.s, m.ndata, m.a, n, m.asymmetric, *plain_alpha, plain_beta,
                                        plain_chisq, plain_dyda);
            ASSERT_EQ(first_difference(*alpha, *plain_alpha), "") << "alpha";
            ASSERT_EQ(first_difference(beta, plain_beta), "") << "beta";
            ASSERT_EQ(std::bit_cast<std::uint32_t>(chisq), std::bit_cast<std::uint32_t>(plain_chisq));
            // Runs over all kDim slots, not just n, so the slots beyond the parameters in use are
            // checked too.
            for (std::size_t j = 0; j < kDim; ++j) ASSERT_EQ(dyda[j], plain_dyda[j]) << "derivative " << j;
        }
    }
}

TEST_P(FitArithmeticAgainstPlain, InverseHasTheBitsOfThePlainElimination) {
    const VectorWidth width = GetParam();
    // Kinds of matrix: a dominant diagonal; any values; few distinct
    // magnitudes (ties everywhere); sparse with exact zeros; one NaN; values
    // far below 1E-36 and above 1E36; two equal rows (singular).
    enum Kind { dominant, general, ties, sparse, with_nan, extreme, singular, kinds };
    std::mt19937 random(54);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<int> pick(0, 3);
    int inverted = 0, refused = 0;
    for (int kind = 0; kind < kinds; ++kind) {
        for (int n = 1; n <= max_matrix_order; ++n) {
            // With extra = 3 the matrix sits in a larger array: order 4 in leading dimension 7
            // uses 16 of 49 elements. The other 33 hold -5.5 and are compared as well, which
            // catches writes outside the matrix.
            for (const int extra : {0, 3}) {
                const int ld = n + extra;
                SCOPED_TRACE("kind " + std::to_string(kind) + ", order " + std::to_string(n) + ", leading dimension " +
                             std::to_string(ld));
                std::vector<double> a(static_cast<std::size_t>(ld * ld), -5.5), b(static_cast<std::size_t>(n));
                for (int c = 0; c < n; ++c) {
                    for (int r = 0; r < n; ++r) {
                        double v = u(random);
                        if (kind == dominant && r == c) v += 8.0;
                        // With only two magnitudes nearly every pivot search meets a tie, so both
                        // sides must pick the same one among equals. Another choice changes the
                        // order of operations and with it the last bits.
                        if (kind == ties) v = std::array<double, 4>{-2.0, -1.0, 1.0, 2.0}[pick(random)];
                        if (kind == sparse && pick(random) != 0) v = 0.0;
                        if (kind == extreme) v *= std::array<double, 4>{1.0E-40, 1.0E40, 1.0, 1.0E-300}[pick(random)];
                        a[static_cast<std::size_t>(c * ld + r)] = v;
                    }
                }
                // Column n / 2, row n / 3: inside the matrix for every order, and element 0 for
                // order 1.
                if (kind == with_nan) a[static_cast<std::size_t>((n / 2) * ld + n / 3)] = std::nan("");
                // Row 1 becomes a copy of row 0, so order 1, which has no second row, is left as
                // drawn.
                if (kind == singular && n > 1)
                    for (int c = 0; c < n; ++c) a[static_cast<std::size_t>(c * ld + 1)] = a[static_cast<std::size_t>(c * ld)];
                // A quarter of the sparse right-hand sides are -0.0. Adding +0.0 to that gives
                // +0.0, so an update that one side skips and the other carries out can show in the
                // sign bit.
                for (double& v : b) v = kind == sparse && pick(random) == 0 ? -0.0 : u(random);
                // Taken before the call, because the inversion overwrites both the matrix and the
                // right-hand side.
                std::vector<double> plain_a = a, plain_b = b;
                const int order = invert_matrix(width, a, static_cast<std::int16_t>(n), b, ld);
                ASSERT_EQ(order, plain_fit::gauss_jordan(plain_a, n, plain_b, ld));
                if (order == 0) {
                    ++refused;
                    continue;
                }
                ASSERT_EQ(first_difference(a, plain_a), "") << "inverse";
                ASSERT_EQ(first_difference(b, plain_b), "") << "solution";
                ++inverted;
            }
        }
    }
    // If both sides refused everything, the comparisons above would never run and the test would
    // still pass. These floors make sure that both outcomes occur often.
    EXPECT_GT(inverted, 500);
    EXPECT_GT(refused, 100) << "NaN, singular and sparse matrices";
}

INSTANTIATE_TEST_SUITE_P(Widths, FitArithmeticAgainstPlain, testing::Values(VectorWidth::pairs, VectorWidth::quads),
                         [](const testing::TestParamInfo<VectorWidth>& info) {
                             // GoogleTest needs a distinct name for each parameter, and anything
                             // but pairs is called "Quads" here, so a further width needs a name
                             // of its own.
                             return info.param == VectorWidth::pairs ? "Pairs" : "Quads";
                         });
