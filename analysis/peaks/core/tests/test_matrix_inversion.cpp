/*
 * Checks an in-place matrix inversion that also solves for one right-hand side: the matrix is
 * overwritten by its inverse and b by the solution. Element (i, j) lies at a[j * ld + i], column
 * by column, where the leading dimension may exceed the order. The return value is the order on
 * success and 0 on refusal, so each test looks at it. The tests go from a full system of the
 * largest accepted order, 54, through a small block in a larger array, to bad input and the limits
 * put on tiny and huge elements.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/peaks/core/matrix_inversion.hpp"

using peaks::invert_matrix;

namespace {

// Widened from single precision on purpose: 1.0E-36f is not the same number as the double 1.0E-36,
// and the tests below compare exactly.
constexpr double kTinyClamp = static_cast<double>(1.0E-36f);
constexpr double kHugeClamp = static_cast<double>(1.0E+36f);

}  // namespace

TEST(InvertMatrix, RandomWellConditioned54GivesIdentityAndSolution) {
    constexpr int n = 54;
    std::mt19937 random(20261227);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> a(n * n), b(n), x(n);
    // The diagonal lies between 7 and 9 and the other elements between -1 and 1, which keeps the
    // matrix well away from singular.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) a[j * n + i] = uniform(random) + (i == j ? 8.0 : 0.0);
    for (int i = 0; i < n; ++i) x[i] = uniform(random);
    // Building b from a chosen x gives a known solution to compare with, without a second solver.
    for (int i = 0; i < n; ++i) {
        b[i] = 0.0;
        for (int j = 0; j < n; ++j) b[i] += a[j * n + i] * x[j];
    }
    // The inversion destroys its input, so the product with the inverse needs this copy.
    const std::vector<double> original = a;
    ASSERT_EQ(invert_matrix(a, n, b, n), n);
    double worst = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum += original[k * n + i] * a[j * n + k];
            worst = std::max(worst, std::fabs(sum - (i == j ? 1.0 : 0.0)));
        }
    EXPECT_LT(worst, 1e-9);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-9) << i;
}

TEST(InvertMatrix, ThreeByThreeInsideLeadingDimensionSix) {
    // Rows (4 7 2) (3 6 1) (2 5 3), determinant 9; inverse from the cofactors.
    const double m[3][3] = {{4, 7, 2}, {3, 6, 1}, {2, 5, 3}};
    const double inverse[3][3] = {{13.0 / 9, -11.0 / 9, -5.0 / 9}, {-7.0 / 9, 8.0 / 9, 2.0 / 9}, {3.0 / 9, -6.0 / 9, 3.0 / 9}};
    constexpr int ld = 6;
    // The 99s fill the part of the array that does not belong to the 3 by 3 block; the loop at the
    // end finds them unchanged only if the routine keeps to its order within the leading
    // dimension.
    std::vector<double> a(ld * ld, 99.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[j * ld + i] = m[i][j];
    std::array<double, 3> b = {13.0, 10.0, 10.0};  // m * (1, 1, 1)
    ASSERT_EQ(invert_matrix(a, 3, b, ld), 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[j * ld + i], inverse[i][j], 1e-12) << i << "," << j;
    for (double s : b) EXPECT_NEAR(s, 1.0, 1e-12);
    for (int j = 0; j < ld; ++j) {
        for (int i = 0; i < ld; ++i) {
            if (i < 3 && j < 3) continue;
            EXPECT_EQ(a[j * ld + i], 99.0) << "outside the block: " << i << "," << j;
        }
    }
}

TEST(InvertMatrix, RefusedOrdersAndSingularSystemsGiveOrderZero) {
    struct Case {
        const char* what;
        std::vector<double> a;
        int n, ndim;
    };
    const std::vector<Case> cases = {
        {"rows (1 2) (2 4)", {1, 2, 2, 4}, 2, 2},
        {"zero matrix", std::vector<double>(9, 0.0), 3, 3},
        {"NaN element", {1, std::nan(""), 0, 1}, 2, 2},
        {"order 0", {1}, 0, 1},
        {"order above the leading dimension", {1, 0, 0, 1}, 3, 2},
        {"order above 54", std::vector<double>(55 * 55, 1.0), 55, 55},
        {"matrix span too short", {1, 0, 0}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<double> a = c.a;
        // At least one element, so that order 0 is refused for its order and not for an empty
        // right-hand side.
        std::vector<double> b(static_cast<std::size_t>(std::max(c.n, 1)), 1.0);
        EXPECT_EQ(invert_matrix(a, static_cast<std::int16_t>(c.n), b, c.ndim), 0) << c.what;
    }
}

TEST(InvertMatrix, PivotRowHeldInsideSinglePrecisionMagnitudes) {
    // diag(2, 1): the zeros of each scaled pivot row become +1.0E-36, and the
    // elimination with the other row leaves -1.0E-36 above the diagonal.
    std::array<double, 4> a = {2.0, 0.0, 0.0, 1.0};
    std::array<double, 2> b = {1.0, 1.0};
    ASSERT_EQ(invert_matrix(a, 2, b, 2), 2);
    EXPECT_EQ(a[0], 0.5);
    EXPECT_EQ(a[1], kTinyClamp);    // row 2, column 1
    EXPECT_EQ(a[2], -kTinyClamp);   // row 1, column 2
    EXPECT_EQ(a[3], 1.0);

    // 1 / 1.0E-40 is held at 1.0E+36; the right-hand side is not clamped.
    std::array<double, 1> tiny = {1.0E-40};
    std::array<double, 1> rhs = {1.0};
    ASSERT_EQ(invert_matrix(tiny, 1, rhs, 1), 1);
    EXPECT_EQ(tiny[0], kHugeClamp);
    EXPECT_DOUBLE_EQ(rhs[0], 1.0E40);
}
