/*
 * Inverts a matrix in its own storage and solves one system alongside it. Each step picks the
 * largest element left, swaps its row onto the diagonal, scales that row and removes its column
 * from the other rows. The row swaps are recorded and undone as column swaps at the end, so the
 * inverse is in order only after the last loop. A failure part way leaves both inputs partly
 * changed.
 */
#include "analysis/peaks/core/matrix_inversion.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace peaks {
namespace {

// The pivot row is held inside these magnitudes (single-precision constants).
constexpr double kTiny = static_cast<double>(1.0E-36f);
constexpr double kHuge = static_cast<double>(1.0E+36f);

// Zero becomes plus kTiny, while a NaN fails both comparisons and passes through.
double clamp_magnitude(double e) {
    const double sign = e >= 0.0 ? 1.0 : -1.0;
    if (std::fabs(e) < kTiny) return sign * kTiny;
    if (std::fabs(e) > kHuge) return sign * kHuge;
    return e;
}

}  // namespace

std::int16_t invert_matrix(std::span<double> a, std::int16_t n, std::span<double> b, std::int32_t ndim) {
    if (n < 1 || n > max_matrix_order || n > ndim) return 0;
    const std::size_t ld = static_cast<std::size_t>(ndim);
    const std::size_t order = static_cast<std::size_t>(n);
    // The last column needs only its first n elements, not a full ndim.
    if (a.size() < (order - 1) * ld + order || b.size() < order) return 0;

    std::array<std::int16_t, max_matrix_order> use_count{};
    std::array<std::int16_t, max_matrix_order> pivot_row{}, pivot_column{};
    std::array<double, max_matrix_order> factor{};
    double* const m = a.data();
    double* const rhs = b.data();
    auto at = [m, ld](std::size_t row, std::size_t column) -> double& { return m[column * ld + row]; };

    for (std::size_t step = 0; step < order; ++step) {
        // The largest unused element; on equal magnitudes the one latest in
        // row-by-row order wins. Scanned by columns for contiguous reads.
        double big = 0.0;
        std::ptrdiff_t prow = -1, pcol = -1;
        for (std::size_t c = 0; c < order; ++c) {
            if (use_count[c] > 1) return 0;
            if (use_count[c] != 0) continue;
            const double* column = m + c * ld;
            for (std::size_t r = 0; r < order; ++r) {
                if (use_count[r] == 1) continue;
                const double mag = std::fabs(column[r]);
                const auto ri = static_cast<std::ptrdiff_t>(r), ci = static_cast<std::ptrdiff_t>(c);
                // Starting from row -1 lets a zero element be chosen, so an all-zero remainder
                // reaches the zero-pivot test below. A NaN matches neither condition, and a
                // remainder of NaNs alone leaves prow at -1.
                if (mag > big || (mag == big && (ri > prow || (ri == prow && ci > pcol)))) {
                    big = mag;
                    prow = ri;
                    pcol = ci;
                }
            }
        }
        if (prow < 0) return 0;
        const auto pr = static_cast<std::size_t>(prow), pc = static_cast<std::size_t>(pcol);
        ++use_count[pc];
        if (pr != pc) {
            for (std::size_t l = 0; l < order; ++l) std::swap(at(pr, l), at(pc, l));
            std::swap(rhs[pr], rhs[pc]);
        }
        pivot_row[step] = static_cast<std::int16_t>(pr);
        pivot_column[step] = static_cast<std::int16_t>(pc);
        if (at(pc, pc) == 0.0) return 0;

        const double pivinv = 1.0 / at(pc, pc);
        // The 1 stands for the identity's column, so scaling leaves 1/pivot here and no second
        // matrix is needed. For order 1 with a = 4 and b = 8, the result is 0.25 and 2.
        at(pc, pc) = 1.0;
        for (std::size_t l = 0; l < order; ++l) at(pc, l) = clamp_magnitude(at(pc, l) * pivinv);
        rhs[pc] *= pivinv;

        // Row r loses f_r times the pivot row; done column by column, each
        // element gets the same single update as in the row-by-row form.
        double* pivot_col = m + pc * ld;
        for (std::size_t r = 0; r < order; ++r) {
            // The factor must be saved before its element is zeroed, because the pivot column then
            // collects the inverse's own values.
            factor[r] = pivot_col[r];
            if (r != pc) pivot_col[r] = 0.0;
        }
        for (std::size_t l = 0; l < order; ++l) {
            const double p = at(pc, l);
            double* column = m + l * ld;
            for (std::size_t r = 0; r < pc; ++r) column[r] -= p * factor[r];
            for (std::size_t r = pc + 1; r < order; ++r) column[r] -= p * factor[r];
        }
        const double bp = rhs[pc];
        for (std::size_t r = 0; r < order; ++r)
            if (r != pc) rhs[r] -= bp * factor[r];
    }

    // Undone last swap first, since later swaps acted on rows already moved. The solution needs no
    // such pass: each pivot row was put at its unknown's index.
    for (std::size_t step = order; step-- > 0;) {
        const auto r = static_cast<std::size_t>(pivot_row[step]);
        const auto c = static_cast<std::size_t>(pivot_column[step]);
        if (r == c) continue;
        for (std::size_t k = 0; k < order; ++k) std::swap(at(k, r), at(k, c));
    }
    return n;
}

}  // namespace peaks
