// The full-spectrum peak analysis APA over a simulated Eu-152 + Cs-137
// germanium spectrum: labels of every line on the headless screen, AUTOLIST,
// the one-peak fits, the GAMALIST match and the .FIT file, per iteration.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/tests/simulated_eu152_spectrum.hpp"
#include "platform/session.hpp"

using namespace state;
using namespace identify;

namespace {

namespace fs = std::filesystem;

// The Eu-152 lines above 0.5 % and Cs-137: the peaks a search would find.
constexpr double kLines[] = {121.7817, 244.6974, 344.2785, 367.789,  411.1165, 443.9606, 661.657,
                             688.67,   778.9045, 867.380,  964.057,  1005.27,  1085.837, 1089.737,
                             1112.076, 1212.948, 1299.142, 1408.013};

// Returns false when the simulation yields no spectrum or the session does not start; the records
// are then only partly filled and the caller must not time anything on them.
bool prepare(Records& records, const fs::path& folder, PeakList& peak_list) {
    const fs::path data = fs::path(KORLAN_BUILD_DATA_DIR);
    const auto spectrum = eu152_test::simulate(folder / "sim", fs::path(KORLAN_SOURCE_DIR) / "data/intensities/INTENS.DAT");
    if (!spectrum) return false;
    // The temporary stream closes at the end of the statement, so the script file is on disk
    // before its path goes into the environment.
    std::ofstream(folder / "empty.script") << "";
    ::setenv("KORLAN_SCRIPT", (folder / "empty.script").c_str(), 1);
    ::setenv("KORLAN_DOS_DIR", data.c_str(), 1);
    ::setenv("KORLAN_HOME", data.c_str(), 1);
    if (!platform::start_session()) return false;
    // From here on relative paths of the whole process resolve inside the scratch folder, until
    // the benchmark moves away again.
    fs::current_path(folder);
    headless_test::prepare_screen();
    // Channels count from 1 and the simulated vector from 0, so channel 4096 takes element 4095.
    for (int ch = 1; ch <= 4096; ++ch) {
        records.spectra.work.counts[ch] = spectrum->counts[static_cast<std::size_t>(ch - 1)];
    }
    records.spectra.current_name.assign("EU152.STH");
    records.display.spinners.value[spinner_fit] = 5;
    peak_list.set_count(static_cast<int>(std::size(kLines)));
    int i = 0;
    // On a scale of 0.5 keV per channel, 0.05 keV is a tenth of a channel, and adding 0.5 rounds
    // to the nearest tenth: 661.657 keV gives 13233, which is channel 1323.3. The highest line
    // gives 28160, well within 16 bits.
    for (double e : kLines) peak_list.set_position_tenths(++i, static_cast<std::uint16_t>(e / 0.05 + 0.5));
    return true;
}

void BM_FullSpectrumApa(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("bench_identify_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto records = std::make_unique<Records>();
    records->fit.reference_fwhm = eu152_test::kFwhmKev;
    if (!prepare(*records, folder, records->labels.peak_list)) {
        state.SkipWithError("no simulated spectrum or no headless session");
        return;
    }
    const display::DrawingSurface surface(records->page);
    display::ScreenServices services(*records);
    // Only the analysis call is timed; the simulation, the session and the drawing surface are set
    // up once before the loop.
    for (auto _ : state) {
        label_lines_and_identify(
            *records, services, surface,
            {{68, 579, 57, 423}, 1, 4096, 0, 200000, scale_log, {0.0f, eu152_test::kKevPerChannel, 0.0f}}, false);
    }
    // Reports the 18 lines put into the peak list, not a number of lines identified.
    state.counters["peaks"] = static_cast<double>(std::size(kLines));
    // prepare made the scratch folder the working directory, so the process steps out of it before
    // it is deleted.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
}
BENCHMARK(BM_FullSpectrumApa)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
