// Loading six 4096-channel spectrum files from disk, as the slot panel does
// when all six slots are filled: the plain layout the simulator writes and the
// keyword layout of an MCA export (one index and count pair a line, trailer).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace {

namespace fs = std::filesystem;

// Used for writing, for loading and for the files/s rate, so the three stay in step.
constexpr int kFiles = 6;
constexpr int kChannels = 4096;

// A falling continuum with a few peaks: counts of one to five digits.
std::int32_t count_of(int file, int x) {
    // Unsigned arithmetic wraps by definition, so the same file and channel give the same noise on
    // every run.
    std::uint32_t noise = static_cast<std::uint32_t>(x * 2654435761u + static_cast<unsigned>(file) * 40503u);
    noise ^= noise >> 13;
    // The continuum falls from 30000 at channel 1 to 30000 / 65 = 461 at channel 4096, plus 0 to
    // 96 of noise.
    std::int32_t value = 30000 / (1 + x / 64) + static_cast<std::int32_t>(noise % 97u);
    // Each peak reaches five channels to either side: integer division adds 60000 at the centre,
    // 30000 one channel off and 2307 five channels off.
    for (const int centre : {244, 689, 1378, 2087, 2816, 3552})
        if (x > centre - 6 && x < centre + 6) value += 60000 / (1 + (x - centre) * (x - centre));
    return value;
}

std::string plain_file(int file) {
    std::string text = "  4096   2.0\r\n   0.0000000   0.5000000   0.0000000\r\n";
    // Ten counts a line make 410 lines for 4096 channels, the last one with only six; the inner
    // bound on x stops it there.
    for (int first = 1; first <= kChannels; first += 10) {
        text += ' ';
        for (int x = first; x < first + 10 && x <= kChannels; ++x) text += ' ' + std::to_string(count_of(file, x));
        text += "\r\n";
    }
    return text;
}

// Columns count from 1: for column 26 the label "Live" is padded to 25 characters and the text
// starts in the 26th. The label must not be longer than column - 1, since resize would cut it.
std::string at_column(int column, const std::string& label, const std::string& text) {
    std::string line = label;
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    return line + text + "\r\n";
}

std::string keyword_file(int file) {
    std::string text = "Spectrum exported by the MCA\r\nDetector: HPGe\r\n" +
                       at_column(17, "Conversion gain", "4096 channels") + "Offset\r\nThreshold\r\nLLD\r\nULD\r\n" +
                       at_column(26, "Calibration (keV)", "-0.25 0.5 1.5E-7") + "Comment\r\nData:\r\n";
    // One line per channel gives 4096 data lines, about ten times as many as in the plain layout
    // for the same counts.
    for (int x = 1; x <= kChannels; ++x) text += std::to_string(x) + '\t' + std::to_string(count_of(file, x)) + "\r\n";
    return text + at_column(29, "Start", "27-12/14:00") + "Real time  12345\r\n" + at_column(26, "Live", "       600");
}

// Writes all six files on construction, so that work falls before the timed loop, and deletes them
// when the scope ends.
struct SpectrumFolder {
    fs::path path;
    explicit SpectrumFolder(bool keyword) {
        std::string pattern = (fs::temp_directory_path() / "spectrum-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        for (int k = 0; k < kFiles; ++k)
            std::ofstream(path / name(keyword, k), std::ios::binary) << (keyword ? keyword_file(k) : plain_file(k));
    }
    ~SpectrumFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // Both the writing and the loading take their names from here, so they cannot drift apart; k =
    // 0 gives SPEC1.DAT or SPEC1.TSV.
    static std::string name(bool keyword, int k) { return "SPEC" + std::to_string(k + 1) + (keyword ? ".TSV" : ".DAT"); }
};

void load_six(benchmark::State& state, bool keyword) {
    const SpectrumFolder folder(keyword);
    // One contents object serves all the reads, so its allocation is not timed and each file is
    // read into what the previous one left.
    const auto contents = std::make_unique<specfiles::SpectrumFileContents>();
    for (auto _ : state) {
        for (int k = 0; k < kFiles; ++k) {
            const std::string name = SpectrumFolder::name(keyword, k);
            specfiles::read_spectrum_file(folder.path / name, name, *contents);
            // A file that reads without error but with another number of channels also counts as a
            // failure; otherwise a shortened load would pass for a fast one.
            if (!contents->ok() || contents->pieces[0].channel_count != kChannels) state.SkipWithError("not read");
            benchmark::DoNotOptimize(contents->pieces[0].counts.data());
        }
    }
    // An iteration loads six files, so 100 iterations count as 600 files, which kIsRate divides by
    // the measured time.
    state.counters["files/s"] =
        benchmark::Counter(kFiles * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// BENCHMARK registers a function that takes only the state, so these two wrappers fix the layout
// flag.
void BM_LoadSixPlainSpectra(benchmark::State& state) { load_six(state, false); }
void BM_LoadSixKeywordSpectra(benchmark::State& state) { load_six(state, true); }

BENCHMARK(BM_LoadSixPlainSpectra)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSixKeywordSpectra)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
