// Speed of the multiplet fit: 18 peaks over 512 channels and one peak over 30
// channels of Poisson-noisy synthetic spectra (fixed seeds), and the
// Gauss-Jordan inverse of order 54 beside an LU inverse of the same matrix.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "analysis/peaks/core/matrix_inversion.hpp"
#include "analysis/peaks/core/multiplet_fit.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"

namespace {

using namespace peaks;

// Keeps the arrays beside the request built from them, so that one object carries everything a fit
// needs.
struct FitFixture {
    std::vector<std::int32_t> counts;
    std::vector<std::int16_t> marks, percentages;
    MultipletFitRequest request;
};

// Peaks spaced evenly through [low, high], heights 400 .. 4800, FWHM 6 channels.
FitFixture make_fixture(std::int16_t low, std::int16_t high, int peaks, unsigned seed) {
    FitFixture f;
    const synthetic::Line background{60.0, -0.02};
    std::vector<synthetic::Peak> lines;
    f.marks.push_back(low);
    // Dividing by peaks + 1 leaves a gap at both ends too: 18 peaks in 1001 .. 1512 stand 511 / 19
    // = 26.9 channels apart, the first at 1028.2. The added 0.3 keeps them off evenly divided
    // positions.
    const double spacing = (high - low) / static_cast<double>(peaks + 1);
    for (int k = 1; k <= peaks; ++k) {
        const double channel = low + k * spacing + 0.3;
        // The factor 7 shares no divisor with 18, so the remainders run through 0 .. 17 once each
        // and neighbouring heights differ: peak 1 gets 2111, peak 18 gets 400. A single peak gets
        // 400.
        lines.push_back({400.0 + 4400.0 * ((k * 7) % peaks) / peaks, channel, 6.0});
        f.marks.push_back(static_cast<std::int16_t>(channel + 0.5));
    }
    // Marks are the lower limit, the rounded peak channels and the upper limit, in ascending
    // order: 20 entries for 18 peaks, with one percentage for each.
    f.marks.push_back(high);
    f.percentages.assign(f.marks.size(), 100);
    f.counts = synthetic::make_poisson_spectrum(background, lines, false, seed);
    f.request.spectrum = {f.counts, 1};
    f.request.marks = f.marks;
    f.request.percentages = f.percentages;
    f.request.background.values[0] = static_cast<float>(background.a);
    f.request.background.values[1] = static_cast<float>(background.b);
    f.request.background.count = 2;
    // The lines were made 6 channels wide, so the request does not hand the fit the true width,
    // though it does give the true background.
    f.request.fwhm_channels = 7.0f;
    return f;
}

void run_fit(benchmark::State& state, const FitFixture& f) {
    // Allocated once ahead of the loop, which keeps the allocation out of the measured time.
    auto work = std::make_unique<FitWorkspace>();
    PeakParameters a;
    ParameterErrors err{};
    MultipletFitResult r;
    for (auto _ : state) {
        r = fit_multiplet(f.request, a, err, *work);
        benchmark::DoNotOptimize(a.values.data());
    }
    // Checked after the loop, for the last pass, so that a failing fit cannot be reported as a
    // fast one.
    if (!r.ok) throw std::runtime_error("the benchmark fit failed");
    state.counters["steps"] = r.steps;
    state.counters["chi"] = r.chi;
}

// The fixture is built as an argument, before the timed loop starts.
void BM_Fit18PeaksOver512Channels(benchmark::State& state) { run_fit(state, make_fixture(1001, 1512, 18, 18)); }
BENCHMARK(BM_Fit18PeaksOver512Channels)->Unit(benchmark::kMillisecond);

void BM_Fit1PeakOver30Channels(benchmark::State& state) { run_fit(state, make_fixture(1001, 1030, 1, 1)); }
BENCHMARK(BM_Fit1PeakOver30Channels)->Unit(benchmark::kMicrosecond);

// Also the size of the fixed arrays in lu_inverse, whose n must therefore not exceed it.
constexpr int kOrder = max_matrix_order;

// Column-major, diagonally dominant: every pivot is well away from zero.
struct InverseFixture {
    std::vector<double> matrix = std::vector<double>(kOrder * kOrder), rhs = std::vector<double>(kOrder);
    InverseFixture() {
        // A fixed seed gives both inverse benchmarks the same matrix and right-hand side.
        std::mt19937 random(54);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        for (int j = 0; j < kOrder; ++j)
            for (int i = 0; i < kOrder; ++i) matrix[j * kOrder + i] = uniform(random) + (i == j ? 8.0 : 0.0);
        for (double& v : rhs) v = uniform(random);
    }
};

// The comparison: LU with partial pivoting (right-looking, column-major),
// the solution from the factors, then the inverse as LAPACK's getri forms it
// (U inverted in place, X L = inv(U) solved column by column from the right,
// the row exchanges undone as column exchanges). False for a zero pivot.
bool lu_inverse(std::vector<double>& a, std::vector<double>& b, int n) {
    // Element (i, j) sits at j * n + i, so the inner loops below, which step through i, run over
    // adjacent memory.
    auto at = [&a, n](int i, int j) -> double& { return a[static_cast<std::size_t>(j * n + i)]; };
    std::array<int, kOrder> pivot{};
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(at(i, k)) > std::fabs(at(p, k))) p = i;
        pivot[k] = p;
        // Leaves with `a` partly factored and `b` untouched.
        if (at(p, k) == 0.0) return false;
        // Whole rows are exchanged, including the multipliers already stored on the left, so L
        // ends up in the final row order.
        if (p != k)
            for (int j = 0; j < n; ++j) std::swap(at(k, j), at(p, j));
        const double inv = 1.0 / at(k, k);
        double* lk = &at(0, k);
        for (int i = k + 1; i < n; ++i) lk[i] *= inv;
        // Subtracts column k's multiples from all columns to the right, so the next pivot is
        // chosen from updated values.
        for (int j = k + 1; j < n; ++j) {
            double* cj = &at(0, j);
            const double u = cj[k];
            for (int i = k + 1; i < n; ++i) cj[i] -= lk[i] * u;
        }
    }
    // All exchanges can be applied to b up front, in the order they were made, because L is
    // already in final row order. The solution must be finished before the steps below overwrite
    // the factors.
    for (int k = 0; k < n; ++k) std::swap(b[k], b[pivot[k]]);
    for (int k = 0; k < n; ++k)
        for (int i = k + 1; i < n; ++i) b[i] -= at(i, k) * b[k];
    for (int k = n - 1; k >= 0; --k) {
        b[k] /= at(k, k);
        for (int i = 0; i < k; ++i) b[i] -= at(i, k) * b[k];
    }
    // Columns 0 .. j - 1 already hold their part of inv(U); column j is multiplied by that part in
    // place and then by -1 / u(j, j). For j = 1 this gives -u01 / (u00 u11).
    for (int j = 0; j < n; ++j) {
        at(j, j) = 1.0 / at(j, j);
        const double ajj = -at(j, j);
        double* cj = &at(0, j);
        for (int k = 0; k < j; ++k) {
            // Saved first, since cj[k] is overwritten at the end of this step.
            const double t = cj[k];
            const double* ck = &at(0, k);
            for (int i = 0; i < k; ++i) cj[i] += t * ck[i];
            cj[k] = t * ck[k];
        }
        for (int i = 0; i < j; ++i) cj[i] *= ajj;
    }
    std::array<double, kOrder> work{};
    // Runs from the right because column j needs the finished columns after it. L's column is
    // moved to `work` first, as the inverse takes over its place.
    for (int j = n - 1; j >= 0; --j) {
        double* cj = &at(0, j);
        for (int i = j + 1; i < n; ++i) {
            work[i] = cj[i];
            cj[i] = 0.0;
        }
        for (int k = j + 1; k < n; ++k) {
            const double w = work[k];
            const double* ck = &at(0, k);
            for (int i = 0; i < n; ++i) cj[i] -= w * ck[i];
        }
    }
    // Column exchanges are undone last to first; column n - 1 is left out because its pivot can
    // only be itself.
    for (int j = n - 2; j >= 0; --j)
        if (pivot[j] != j)
            for (int i = 0; i < n; ++i) std::swap(at(i, j), at(i, pivot[j]));
    return true;
}

// Times `invert` on fresh copies of the fixture; false from it is an error.
template <class Invert>
void time_inverse(benchmark::State& state, const InverseFixture& f, std::vector<double>& a, std::vector<double>& b,
                  Invert invert) {
    for (auto _ : state) {
        // The inversion works in place, so each pass needs new copies. Their cost is part of the
        // time for both methods, and the last pass's results stay in a and b for the caller.
        a = f.matrix;
        b = f.rhs;
        if (!invert(a, b)) throw std::runtime_error("singular");
        benchmark::DoNotOptimize(a.data());
    }
}

void BM_InvertMatrix54(benchmark::State& state) {
    const InverseFixture f;
    std::vector<double> a, b;
    time_inverse(state, f, a, b, [](std::vector<double>& m, std::vector<double>& r) {
        // A return value equal to the order counts as success.
        return invert_matrix(m, kOrder, r, kOrder) == kOrder;
    });
    // Both inverses and solutions agree to rounding.
    std::vector<double> lu = f.matrix, lb = f.rhs;
    // Done after the timed loop, so the cross-check costs no measured time; the tolerance is
    // absolute, element by element.
    if (!lu_inverse(lu, lb, kOrder)) throw std::runtime_error("singular");
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - lu[i]) > 1e-12) throw std::runtime_error("the inverses differ");
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::fabs(b[i] - lb[i]) > 1e-12) throw std::runtime_error("the solutions differ");
}
BENCHMARK(BM_InvertMatrix54)->Unit(benchmark::kMicrosecond);

void BM_LuInverse54(benchmark::State& state) {
    const InverseFixture f;
    std::vector<double> a, b;
    time_inverse(state, f, a, b, [](std::vector<double>& m, std::vector<double>& r) { return lu_inverse(m, r, kOrder); });
}
BENCHMARK(BM_LuInverse54)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
