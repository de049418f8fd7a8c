// Speed of INDIVIDUAL VIEW: 17 fitted peaks drawn one by one over a view of
// 200 channels, with widths from a few channels up to 10^9 (a calibration of
// 10^-9 keV a channel), where c +- 3 w reaches far outside the view.
#include <benchmark/benchmark.h>

#include <array>

#include "analysis/tools/peaks/fitted_peaks.hpp"
#include "analysis/display/tests/plot_test_support.hpp"

namespace {

void BM_IndividualView(benchmark::State& state) {
    plot_test::start_screen_state();
    constexpr int kPeaks = 17;
    std::array<float, 54> a{};
    for (int k = 0; k < kPeaks; ++k) {
        a[static_cast<std::size_t>(3 * k)] = 50.0f * static_cast<float>(k + 1);
        a[static_cast<std::size_t>(3 * k + 1)] = 10.0f + 10.0f * static_cast<float>(k);
        a[static_cast<std::size_t>(3 * k + 2)] = static_cast<float>(state.range(0));
    }
    const std::array<float, 1> flat = {3.0f};
    state::PageCopy page;
    const display::DrawingSurface surface(page);
    for (auto _ : state) {
        peaks::draw_fitted_peaks(surface, {{68, 579, 57, 423}, 1000, 1200, 0, 1200, state::scale_linear, {}},
                                 {1000, 1200, {1, flat}, kPeaks, a, false}, peaks::FittedCurves::each_peak);
    }
}
BENCHMARK(BM_IndividualView)->Arg(3)->Arg(1000)->Arg(100000)->Arg(1000000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
