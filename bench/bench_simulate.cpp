// Simulated photons per second of whole simulator runs (parameter file to
// spectrum file), with the console in memory and no waits.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.hpp"
#include "simulator/simulation_run.hpp"

namespace {

namespace fs = std::filesystem;

// Each nuclide has its name, its number of lines, then that many pairs of energy and intensity.
// The count must match the rows: 1 for Cs137, 2 for Co60.
const char* const kIntensities =
    "Cs137\r\n1\r\n 661.657  85.10\r\n"
    "Co60\r\n2\r\n 1173.228  99.85\r\n 1332.492  99.9826\r\n";

// A temporary folder holding both input files of a run, deleted with the object. The detector
// values stay strings because they are pasted unchanged into the parameter file.
struct RunFolder {
    fs::path path;
    RunFolder(const std::string& type, const std::string& diameter, const std::string& fwhm) {
        std::string pattern = (fs::temp_directory_path() / "simulate-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        // The 2000000 photons written here are also the factor in the photons/s counter of
        // run_detector, so the two must change together. The two nuclides follow with a share of
        // 0.5 each.
        std::ofstream(path / "PARAMS.DAT", std::ios::binary)
            << "BENCH.STH\r\n4096\r\n" << type << "\r\n0\r\n0.5\r\n0\r\n" << diameter << "\r\n5\r\n1\r\n2\r\n"
            << fwhm << "\r\n2000000\r\n2\r\nCs137\r\n0.5\r\nCo60\r\n0.5\r\n";
        std::ofstream(path / "INTENS.DAT", std::ios::binary) << kIntensities;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void run_detector(benchmark::State& state, const std::string& type, const std::string& diameter,
                  const std::string& fwhm) {
    platform::use_virtual_clock({2026, 12, 27}, {14, 0, 0, 0});
    const RunFolder folder(type, diameter, fwhm);
    for (auto _ : state) {
        // A run consumes its keyboard input, so each iteration gets a new stream; a new console
        // keeps the output from piling up.
        std::istringstream keyboard("1\n\n");
        std::ostringstream console;
        const int status = sim::run_spectrum_simulation({folder.path, folder.path}, keyboard, console);
        if (status != 0) state.SkipWithError("the run stopped");
        benchmark::DoNotOptimize(status);
    }
    // kIsRate divides the total by the elapsed time: 10 iterations in 4 seconds give 20000000 / 4
    // = 5000000 photons/s.
    state.counters["photons/s"] =
        benchmark::Counter(2000000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GermaniumDefaultRun(benchmark::State& state) { run_detector(state, "1", "3.5", "2.2"); }
void BM_SodiumIodideRun(benchmark::State& state) { run_detector(state, "2", "3", "8"); }
void BM_BariumFluorideRun(benchmark::State& state) { run_detector(state, "3", "3", "12"); }

BENCHMARK(BM_GermaniumDefaultRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SodiumIodideRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BariumFluorideRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
