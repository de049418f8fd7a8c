// The peak search over a whole simulated Eu-152 germanium spectrum, and the
// finishing of a peak report of 500 and of 50,000 old records under an old
// header (read, header recognised and replaced, sort, scratch file flushed
// to disk and renamed).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "analysis/output/core/report_file.hpp"
#include "analysis/output/core/report_records.hpp"
#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/specfiles/spectrum_file_reader.hpp"
#include "platform/clock.hpp"
#include "simulator/simulation_run.hpp"

namespace {

namespace fs = std::filesystem;

// Owns one uniquely named folder for the length of a scope; it goes with all its contents even
// when an exception ends that scope.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "search-bench-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and pattern holds
        // the real name afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing it; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Eu-152 on germanium, 4096 channels of 0.5 keV, made by the simulator.
std::unique_ptr<specfiles::SpectrumFileContents> simulated_eu152() {
    // Pinned before the simulator runs, so a time taken from this clock does not differ from run
    // to run.
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    const TempFolder folder;
    std::ofstream(folder.path / "PARAMS.DAT", std::ios::binary)
        << "EU152GE.DAT\r\n4096\r\n1\r\n0\r\n0.5\r\n0\r\n3.5\r\n5\r\n1\r\n2\r\n2.2\r\n10000000\r\n1\r\nEu152\r\n1\r\n";
    fs::copy_file(fs::path(KORLAN_INTENSITY_DATA_DIR) / "INTENS.DAT", folder.path / "INTENS.DAT");
    // The simulator takes its key presses from this string and prints into another, so the run
    // needs no terminal.
    std::istringstream keyboard("1\n\n");
    std::ostringstream console;
    if (sim::run_spectrum_simulation({folder.path, folder.path}, keyboard, console) != 0) {
        throw std::runtime_error("the simulation stopped");
    }
    // The folder disappears when this function returns, so the spectrum has to be in memory by
    // then. A failed run or read throws, and the caller never gets an unusable spectrum.
    auto contents = std::make_unique<specfiles::SpectrumFileContents>();
    specfiles::read_spectrum_file(folder.path / "SPECTRA" / "EU152GE.DAT", "EU152GE.DAT", *contents);
    if (!contents->ok()) throw std::runtime_error("the spectrum did not read back");
    return contents;
}

// The library may call this function several times while it settles the iteration count, and each
// call simulates the spectrum anew, outside the timed loop.
void BM_PeakSearchEu152Germanium(benchmark::State& state) {
    const auto spectrum = simulated_eu152();
    const specfiles::SpectrumPiece& piece = spectrum->pieces[0];
    // The request only views the counts through a span, so spectrum must stay alive as long as the
    // request is used. A file without a reference width gets 2.0.
    const peaks::PeakSearchRequest request{
        .counts = std::span<const std::int32_t>(piece.counts.data(), static_cast<std::size_t>(piece.channel_count)),
        .low = 1, .high = piece.channel_count, .sensitivity = 3,
        .reference_fwhm = spectrum->reference_fwhm.value_or(2.0f), .a = piece.calibration.a,
        .b = piece.calibration.b, .c = piece.calibration.c};
    // The filter and the result are made once and reused, which keeps their construction out of
    // the measured time.
    auto filter = std::make_unique<peaks::SearchFilter>();
    peaks::PeakPositions found;
    for (auto _ : state) {
        peaks::search_peaks(request, *filter, found);
        benchmark::DoNotOptimize(found.count);
    }
    state.counters["peaks"] = found.count;
}

// The old report is composed once in memory; each iteration writes it out afresh and times only
// the finishing.
void BM_FinishReportOfOldRecords(benchmark::State& state) {
    const TempFolder folder;
    const fs::path report = folder.path / "EU152.$RS";
    const int count = static_cast<int>(state.range(0));
    output::ReportFinish finish;
    finish.header = {"EU152.DAT   ", "27-12/14:00", 3600, 0.0f, 0.5f, 0.0f};
    std::string records;
    for (const std::string& line : output::report_header_lines(finish.header)) records += line + "\r\n";
    for (int i = 0; i < count; ++i) {
        output::FitResultRecord r;
        // 7919 and 2000 share no factor, so the first 2000 keys all differ and then the cycle
        // repeats: i = 1 gives 1919.25 and i = 2 gives 1838.25. A run of 500 records thus has no
        // equal keys, while 50,000 records hold each key 25 times.
        r.energy = static_cast<float>((i * 7919) % 2000) + 0.25f;  // keys in no order, many equal
        r.centroid_error = 0.05f;
        r.fwhm = 2.1f;
        r.net_area = 1000 + i;
        r.area_error = 40;
        r.background = 300;
        r.date_time.assign("27-12/14:00");
        // Matches the 0.5 per channel in the header: an energy of 100.25 lies at channel 200.5.
        r.channel = r.energy * 2.0f;
        r.chi = 1.1f;
        records += output::format_fit_result_record(r) + "\r\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Finishing replaces the report with a sorted one, so the unsorted text must be restored
        // before each pass. The stream is closed before the timer resumes, which keeps this write
        // out of the result.
        std::ofstream(report, std::ios::binary | std::ios::trunc) << records;
        state.ResumeTiming();
        if (output::finish_report_file(report, finish) != output::FinishOutcome::finished) {
            state.SkipWithError("the finish failed");
        }
    }
    state.counters["records"] = count;
}

BENCHMARK(BM_PeakSearchEu152Germanium)->Unit(benchmark::kMicrosecond);
// Each Arg value reaches the function as state.range(0), the number of old records.
BENCHMARK(BM_FinishReportOfOldRecords)->Arg(500)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
