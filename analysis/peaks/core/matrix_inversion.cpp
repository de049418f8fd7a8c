#include "analysis/peaks/core/matrix_inversion.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "analysis/peaks/core/double_lanes.hpp"
#include "analysis/peaks/core/quad_target.hpp"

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

// Per row: all bits but the sign for a row still open to pivoting, else none;
// anded with an element it gives the magnitude to compare, or +0.
struct RowMasks {
    std::array<std::int64_t, max_matrix_order + 1> bits{};
    void open(std::size_t r) { bits[r] = 0x7fffffffffffffff; }
    void close(std::size_t r) { bits[r] = 0; }
    double magnitude(double v, std::size_t r) const {
        std::int64_t b;
        std::memcpy(&b, &v, sizeof b);
        b &= bits[r];
        double m;
        std::memcpy(&m, &b, sizeof m);
        return m;
    }
    template <class V>
    MaskOf<V> lanes(std::size_t r) const {
        return load_mask<V>(bits.data() + r);
    }
};

// The larger of each lane; a NaN in `v` never wins.
template <class V>
V larger(V v, V best) {
    return v > best ? v : best;
}

template <class V>
double larger_lane(V v) {
    double best = v[0];
    for (std::size_t i = 1; i < lanes_of<V>; ++i) best = v[i] > best ? v[i] : best;
    return best;
}

template <class V>
V first_lane(double x) {
    V v{};
    v[0] = x;
    return v;
}

// Largest open magnitude of column[0 .. order) in each lane; a NaN never counts.
template <class V>
V largest_open(const double* column, std::size_t order, const RowMasks& rows) {
    constexpr std::size_t L = lanes_of<V>;
    V best0{}, best1{};
    std::size_t r = 0;
    for (; r + 2 * L <= order; r += 2 * L) {
        best0 = larger(masked(load_lanes<V>(column + r), rows.lanes<V>(r)), best0);
        best1 = larger(masked(load_lanes<V>(column + r + L), rows.lanes<V>(r + L)), best1);
    }
    for (; r + L <= order; r += L) best0 = larger(masked(load_lanes<V>(column + r), rows.lanes<V>(r)), best0);
    for (; r < order; ++r) best1 = larger(first_lane<V>(rows.magnitude(column[r], r)), best1);
    return larger(best0, best1);
}

// column[r] -= p * factor[r] for every row of C columns at once (factor is 0
// at the pivot row). With Search, best[k] gets the largest open magnitude of
// column k after the update, in each lane.
template <class V, std::size_t C, bool Search>
void eliminate(std::array<double*, C> columns, std::array<double, C> p, const double* factor, const RowMasks& rows,
               std::size_t order, std::array<V, C>& best) {
    constexpr std::size_t L = lanes_of<V>;
    std::array<V, C> pp;
    for (std::size_t k = 0; k < C; ++k) {
        pp[k] = splat<V>(p[k]);
        best[k] = V{};
    }
    // Rows two vectors at a time into two maxima per column, which keeps the
    // chains of comparisons short.
    std::array<V, C> odd = best;
    std::size_t r = 0;
    for (; r + 2 * L <= order; r += 2 * L) {
        const V f0 = load_lanes<V>(factor + r), f1 = load_lanes<V>(factor + r + L);
        MaskOf<V> mask0{}, mask1{};
        if constexpr (Search) {
            mask0 = rows.lanes<V>(r);
            mask1 = rows.lanes<V>(r + L);
        }
        for (std::size_t k = 0; k < C; ++k) {
            const V v0 = load_lanes<V>(columns[k] + r) - pp[k] * f0;
            const V v1 = load_lanes<V>(columns[k] + r + L) - pp[k] * f1;
            store_lanes(columns[k] + r, v0);
            store_lanes(columns[k] + r + L, v1);
            if constexpr (Search) {
                best[k] = larger(masked(v0, mask0), best[k]);
                odd[k] = larger(masked(v1, mask1), odd[k]);
            }
        }
    }
    for (; r + L <= order; r += L) {
        const V f = load_lanes<V>(factor + r);
        MaskOf<V> mask{};
        if constexpr (Search) mask = rows.lanes<V>(r);
        for (std::size_t k = 0; k < C; ++k) {
            const V v = load_lanes<V>(columns[k] + r) - pp[k] * f;
            store_lanes(columns[k] + r, v);
            if constexpr (Search) best[k] = larger(masked(v, mask), best[k]);
        }
    }
    if constexpr (Search)
        for (std::size_t k = 0; k < C; ++k) best[k] = larger(odd[k], best[k]);
    for (; r < order; ++r) {
        for (std::size_t k = 0; k < C; ++k) {
            columns[k][r] -= p[k] * factor[r];
            if constexpr (Search) best[k] = larger(first_lane<V>(rows.magnitude(columns[k][r], r)), best[k]);
        }
    }
}

// Per column: its largest open magnitude (0 for none).
using ColumnMaxima = std::array<double, max_matrix_order>;

// One step's update of a list of columns, four (then two, then one) at a
// time so that they share the loads of the factors and masks.
template <class V>
struct Elimination {
    double* m;
    std::size_t ld, order, pivot;
    const double* factor;
    const RowMasks& rows;

    template <std::size_t C, bool Search>
    void group(const std::size_t* list, ColumnMaxima& column_max) const {
        std::array<double*, C> columns;
        std::array<double, C> p;
        for (std::size_t k = 0; k < C; ++k) {
            columns[k] = m + list[k] * ld;
            p[k] = columns[k][pivot];
        }
        std::array<V, C> best;
        eliminate<V, C, Search>(columns, p, factor, rows, order, best);
        if constexpr (Search)
            for (std::size_t k = 0; k < C; ++k) column_max[list[k]] = larger_lane(best[k]);
    }

    template <bool Search>
    void columns(const std::size_t* list, std::size_t count, ColumnMaxima& column_max) const {
        std::size_t i = 0;
        for (; i + 4 <= count; i += 4) group<4, Search>(list + i, column_max);
        if (i + 2 <= count) {
            group<2, Search>(list + i, column_max);
            i += 2;
        }
        if (i < count) group<1, Search>(list + i, column_max);
    }
};

struct Pivot {
    std::ptrdiff_t row = -1, column = -1;
};

// The open element of magnitude `big` latest in row-by-row order: the
// largest row, then the largest column, among the columns reaching it.
Pivot locate(const double* m, std::size_t ld, std::size_t order, double big, const ColumnMaxima& column_max,
             const std::array<bool, max_matrix_order>& used, const RowMasks& rows) {
    Pivot p;
    for (std::size_t c = 0; c < order; ++c) {
        if (used[c] || column_max[c] != big) continue;
        const double* column = m + c * ld;
        for (std::size_t r = order; r-- > 0;) {
            if (rows.magnitude(column[r], r) != big || used[r]) continue;
            const auto ri = static_cast<std::ptrdiff_t>(r);
            if (ri >= p.row) p = {ri, static_cast<std::ptrdiff_t>(c)};
            break;
        }
    }
    return p;
}

template <class V>
std::int16_t invert_with(double* const m, std::size_t order, double* const rhs, std::size_t ld) {
    std::array<bool, max_matrix_order> used{};
    std::array<std::int16_t, max_matrix_order> pivot_row{}, pivot_column{};
    std::array<double, max_matrix_order + 1> factor{};
    ColumnMaxima column_max{};
    RowMasks rows;
    for (std::size_t r = 0; r < order; ++r) rows.open(r);
    auto at = [m, ld](std::size_t row, std::size_t column) -> double& { return m[column * ld + row]; };

    // The largest unused element; on equal magnitudes the one latest in
    // row-by-row order wins. The magnitudes of each column are taken while
    // the column is eliminated, so the next pivot needs no further pass.
    double big = 0.0;
    for (std::size_t c = 0; c < order; ++c) {
        column_max[c] = larger_lane(largest_open<V>(m + c * ld, order, rows));
        big = std::max(column_max[c], big);
    }
    for (std::size_t step = 0; step < order; ++step) {
        // No positive magnitude left: a zero pivot (or only NaN).
        if (!(big > 0.0)) return 0;
        const Pivot pivot = locate(m, ld, order, big, column_max, used, rows);
        if (pivot.row < 0) return 0;
        const auto pr = static_cast<std::size_t>(pivot.row), pc = static_cast<std::size_t>(pivot.column);
        used[pc] = true;
        rows.close(pc);
        if (pr != pc) {
            for (std::size_t l = 0; l < order; ++l) std::swap(at(pr, l), at(pc, l));
            std::swap(rhs[pr], rhs[pc]);
        }
        pivot_row[step] = static_cast<std::int16_t>(pr);
        pivot_column[step] = static_cast<std::int16_t>(pc);

        const double pivinv = 1.0 / at(pc, pc);
        at(pc, pc) = 1.0;
        for (std::size_t l = 0; l < order; ++l) at(pc, l) = clamp_magnitude(at(pc, l) * pivinv);
        rhs[pc] *= pivinv;

        // Row r loses f_r times the pivot row, column by column. The pivot
        // row's own factor is 0: its elements are never 0 (held at 1E-36),
        // so subtracting the signed zero leaves them as they are.
        double* pivot_col = m + pc * ld;
        for (std::size_t r = 0; r < order; ++r) {
            factor[r] = pivot_col[r];
            if (r != pc) pivot_col[r] = 0.0;
        }
        factor[pc] = 0.0;
        // The open columns (none after the last step) are searched as they go.
        const bool search = step + 1 < order;
        std::array<std::size_t, max_matrix_order> open, closed;
        std::size_t open_count = 0, closed_count = 0;
        for (std::size_t l = 0; l < order; ++l) {
            if (search && !used[l]) open[open_count++] = l;
            else closed[closed_count++] = l;
        }
        const Elimination<V> e{m, ld, order, pc, factor.data(), rows};
        e.template columns<false>(closed.data(), closed_count, column_max);
        e.template columns<true>(open.data(), open_count, column_max);
        big = 0.0;
        for (std::size_t i = 0; i < open_count; ++i) big = std::max(column_max[open[i]], big);
        // The pivot row's own right-hand side is put back after the update.
        const double bp = rhs[pc];
        for (std::size_t r = 0; r < order; ++r) rhs[r] -= bp * factor[r];
        rhs[pc] = bp;
    }

    for (std::size_t step = order; step-- > 0;) {
        const auto r = static_cast<std::size_t>(pivot_row[step]);
        const auto c = static_cast<std::size_t>(pivot_column[step]);
        if (r == c) continue;
        for (std::size_t k = 0; k < order; ++k) std::swap(at(k, r), at(k, c));
    }
    return static_cast<std::int16_t>(order);
}

PEAKS_PAIR_VARIANT std::int16_t invert_in_pairs(double* m, std::size_t order, double* rhs, std::size_t ld) {
    return invert_with<DoublePair>(m, order, rhs, ld);
}

#ifdef PEAKS_QUADS_BUILT
PEAKS_QUAD_VARIANT std::int16_t invert_in_quads(double* m, std::size_t order, double* rhs, std::size_t ld) {
    return invert_with<DoubleQuad>(m, order, rhs, ld);
}
#endif

}  // namespace

std::int16_t invert_matrix(VectorWidth width, std::span<double> a, std::int16_t n, std::span<double> b,
                           std::int32_t ndim) {
    if (n < 1 || n > max_matrix_order || n > ndim) return 0;
    const std::size_t ld = static_cast<std::size_t>(ndim);
    const std::size_t order = static_cast<std::size_t>(n);
    if (a.size() < (order - 1) * ld + order || b.size() < order) return 0;
#ifdef PEAKS_QUADS_BUILT
    if (width == VectorWidth::quads && quads_available()) return invert_in_quads(a.data(), order, b.data(), ld);
#endif
    (void)width;
    return invert_in_pairs(a.data(), order, b.data(), ld);
}

std::int16_t invert_matrix(std::span<double> a, std::int16_t n, std::span<double> b, std::int32_t ndim) {
    return invert_matrix(widest_vector_width(), a, n, b, ndim);
}

}  // namespace peaks
