// Speed of the multiplet fit: 18 peaks over 512 channels and one peak over 30
// channels of Poisson-noisy synthetic spectra (fixed seeds), and the
// Gauss-Jordan inverse of order 54.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "analysis/peaks/core/matrix_inversion.hpp"
#include "analysis/peaks/core/multiplet_fit.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"

namespace {

using namespace peaks;

// The synthetic counts, the marks with their percentages, and the fit request that is filled from
// them.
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
    // The marks run from the low edge through one per peak to the high edge, so 18 peaks give 20
    // marks.
    f.marks.push_back(low);
    // The peaks divide the window into peaks + 1 gaps: 511 / 19 = 26.9 channels for 18 peaks, 29 /
    // 2 = 14.5 for one.
    const double spacing = (high - low) / static_cast<double>(peaks + 1);
    for (int k = 1; k <= peaks; ++k) {
        // The 0.3 shifts the centre off the even grid. The single peak lies at 1001 + 14.5 + 0.3 =
        // 1015.8 and its mark is rounded to 1016.
        const double channel = low + k * spacing + 0.3;
        // 7 and 18 share no factor, so 18 peaks take each remainder 0 to 17 once and their heights
        // are mixed rather than rising steadily. A single peak has remainder 0 and height 400.
        lines.push_back({400.0 + 4400.0 * ((k * 7) % peaks) / peaks, channel, 6.0});
        f.marks.push_back(static_cast<std::int16_t>(channel + 0.5));
    }
    f.marks.push_back(high);
    // Sized only after the high edge is in, so that each mark has its percentage.
    f.percentages.assign(f.marks.size(), 100);
    f.counts = synthetic::make_poisson_spectrum(background, lines, false, seed);
    f.request.spectrum = {f.counts, 1};
    f.request.marks = f.marks;
    f.request.percentages = f.percentages;
    f.request.background.values[0] = static_cast<float>(background.a);
    f.request.background.values[1] = static_cast<float>(background.b);
    f.request.background.count = 2;
    f.request.fwhm_channels = 7.0f;
    return f;
}

void run_fit(benchmark::State& state, const FitFixture& f) {
    // Allocated once, outside the timed loop, so the timing covers the fit and not the allocation.
    auto work = std::make_unique<FitWorkspace>();
    PeakParameters a;
    ParameterErrors err{};
    MultipletFitResult r;
    for (auto _ : state) {
        r = fit_multiplet(f.request, a, err, *work);
        benchmark::DoNotOptimize(a.values.data());
    }
    // r holds the result of the last iteration, and the counters below report that one.
    if (!r.ok) throw std::runtime_error("the benchmark fit failed");
    state.counters["steps"] = r.steps;
    state.counters["chi"] = r.chi;
}

void BM_Fit18PeaksOver512Channels(benchmark::State& state) { run_fit(state, make_fixture(1001, 1512, 18, 18)); }
BENCHMARK(BM_Fit18PeaksOver512Channels)->Unit(benchmark::kMillisecond);

void BM_Fit1PeakOver30Channels(benchmark::State& state) { run_fit(state, make_fixture(1001, 1030, 1, 1)); }
BENCHMARK(BM_Fit1PeakOver30Channels)->Unit(benchmark::kMicrosecond);

void BM_InvertMatrix54(benchmark::State& state) {
    constexpr int n = max_matrix_order;
    std::mt19937 random(54);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> original(n * n), rhs(n);
    // Entries between -1 and 1 alone give eigenvalues within a radius of about sqrt(54 / 3) = 4.2;
    // adding 8 to the diagonal keeps the matrix well away from singular.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) original[j * n + i] = uniform(random) + (i == j ? 8.0 : 0.0);
    for (double& v : rhs) v = uniform(random);
    std::vector<double> a(n * n), b(n);
    for (auto _ : state) {
        // Every iteration starts from the same system. The copies are timed too, but reuse the
        // storage already allocated.
        a = original;
        b = rhs;
        if (invert_matrix(a, n, b, n) != n) throw std::runtime_error("singular");
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_InvertMatrix54)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
