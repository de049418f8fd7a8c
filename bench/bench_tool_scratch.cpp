// The screen tools' own search and fit, each of which takes its scratch
// storage (the search filter and the spectrum's counts side by side, the fit's
// matrices) for one call: the peak search over a whole loaded spectrum and a
// two-peak fit over the work spectrum, with the errors from the covariance.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "analysis/display/tests/plot_test_support.hpp"
#include "analysis/peaks/core/tests/synthetic_spectrum.hpp"
#include "analysis/tools/peaks/fit_model_bridge.hpp"
#include "analysis/tools/peaks/peak_search.hpp"

namespace {

// Twelve lines of FWHM 5 channels on a falling background, in spectrum 1 and the work spectrum.
void load_synthetic_spectrum(state::Records& records) {
    std::vector<synthetic::Peak> lines;
    for (int k = 0; k < 12; ++k) lines.push_back({2000.0 + 300.0 * k, 200.0 + 320.0 * k, 5.0});
    const auto counts = synthetic::make_spectrum({400.0, -0.08}, lines, false);
    for (int ch = 1; ch <= synthetic::kChannels; ++ch) {
        records.spectra.counts.at(1, ch) = counts[static_cast<std::size_t>(ch - 1)];
        records.spectra.work.counts[ch] = counts[static_cast<std::size_t>(ch - 1)];
    }
}

void BM_SlotPeakSearchOver4096Channels(benchmark::State& state) {
    plot_test::start_screen_state();
    auto records = std::make_unique<state::Records>();
    load_synthetic_spectrum(*records);
    state::PeakList found;
    for (auto _ : state) {
        peaks::search_peaks(*records, 1, 4096, 3, 1, {0.0f, 0.5f, 0.0f}, 2.5f, found);
        benchmark::DoNotOptimize(found.count());
    }
    state.counters["peaks"] = found.count();
}
BENCHMARK(BM_SlotPeakSearchOver4096Channels)->Unit(benchmark::kMicrosecond);

void BM_FitTwoPeaksOverWork(benchmark::State& state) {
    plot_test::start_screen_state();
    auto records = std::make_unique<state::Records>();
    load_synthetic_spectrum(*records);
    const std::array<std::int16_t, 4> marks = {1460, 1480, 1800, 1820};  // the lines at 1480 and 1800
    const std::array<std::int16_t, 4> percents = {100, 100, 100, 100};
    const std::array<float, 2> line = {400.0f, -0.08f};
    std::array<float, 54> parameters{}, errors{};
    std::array<float, 18> height_width{};
    bool ok = false;
    for (auto _ : state) {
        float chi = 5.0f;
        ok = peaks::fit_multiplet_over_work(*records, {marks, percents, 4}, {2, line}, parameters,
                                            {errors, height_width}, chi, false);
        benchmark::DoNotOptimize(height_width.data());
    }
    if (!ok) state.SkipWithError("the fit failed");
}
BENCHMARK(BM_FitTwoPeaksOverWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
