// APA with the installed GAMALIST on a spectrum the simulator made: every
// simulated line above 2 % intensity is named after its nuclide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/tests/simulated_eu152_spectrum.hpp"
#include "analysis/tools/peaks/peak_search.hpp"
#include "analysis/tools/identify/tests/label_test_records.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace identify;

namespace {


// Runs APA on a simulated Eu-152 spectrum in a child process and judges the results text it leaves
// behind. The shared test body simulates the spectrum, lets a callback fill the child's records
// with counts and peaks, analyses them, then has the parent read EU152.FIT back from the temporary
// folder. The two tests differ in where the peak list comes from: the known line energies, or the
// peak search. KORLAN_TEST_SOURCE_DIR must be set, since the intensity table is found through it.
std::filesystem::path intensity_file() {
    return std::filesystem::path(std::getenv("KORLAN_TEST_SOURCE_DIR")) / "data" / "intensities" / "INTENS.DAT";
}

// A strong line counts as named when some row has an energy in its first 12 columns within 1 keV
// and the nuclide anywhere in its text, so other names may share the row. Every row must start
// with a number, because std::stod throws otherwise.
void expect_every_strong_line_named(const std::string& results) {
    std::istringstream in(results);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (const auto& truth : eu152_test::kStrongLines) {
        bool named = false;
        for (const std::string& line : lines)
            if (std::fabs(std::stod(line.substr(0, 12)) - truth.energy_kev) < 1.0 &&
                line.find(truth.nuclide) != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << truth.energy_kev << " keV " << truth.nuclide << "\n" << results;
    }
}

// Needs the counts and peak list in place already. The name EU152.STH gives the results file its
// base, EU152.
void analyse_with_apa(Records& records) {
    records.spectra.current_name.assign("EU152.STH");
    records.fit.reference_fwhm = eu152_test::kFwhmKev;
    records.display.spinners.value[spinner_fit] = 5;  // APA
    display::ScreenServices services(records);
    label_lines_and_identify(
        records, services, display::DrawingSurface(records.page),
        {{68, 579, 57, 423}, 1, 4096, 0, 200000, scale_log, {0.0f, eu152_test::kKevPerChannel, 0.0f}}, false);
}

// Simulates the spectrum; in a child, `place` puts it and its peaks into fresh
// records and APA runs; every strong line must be named in the results.
void expect_apa_names_every_strong_line(
    const std::function<void(Records&, const specfiles::SpectrumPiece&)>& place) {
    const testing_support::TempFolder folder;
    const auto spectrum = eu152_test::simulate(folder.path() / "sim", intensity_file());
    // The child dereferences the optional, so a failed simulation has to stop the test here.
    ASSERT_TRUE(spectrum.has_value());
    const ChildRun run = run_on_fresh_records([&](Records& records) {
        place(records, *spectrum);
        analyse_with_apa(records);
    });
    ASSERT_EQ(run.status, 0);
    expect_every_strong_line_named(folder.read("EU152.FIT"));
}

TEST(Eu152Identification, EveryStrongSimulatedLineIsNamed) {
    expect_apa_names_every_strong_line([](Records& records, const specfiles::SpectrumPiece& spectrum) {
        // Channels count from 1 and the simulated vector from 0: channel 4096 takes element 4095.
        for (int ch = 1; ch <= 4096; ++ch) {
            records.spectra.work.counts[ch] = spectrum.counts[static_cast<std::size_t>(ch - 1)];
        }
        // The peaks where the lines lie (tenths of a channel).
        records.labels.peak_list.set_count(static_cast<int>(eu152_test::kStrongLines.size()));
        // Dividing by 0.05 keV gives tenths of a channel at 0.5 keV per channel: 1000 keV becomes
        // 20000, channel 2000.0. The pre-increment makes 1 the first slot.
        int i = 0;
        for (const auto& line : eu152_test::kStrongLines)
            records.labels.peak_list.set_position_tenths(
                ++i, static_cast<std::uint16_t>(line.energy_kev / 0.05 + 0.5));
    });
}

TEST(Eu152Identification, PeaksFoundByTheSearchAreNamed) {
    expect_apa_names_every_strong_line([](Records& records, const specfiles::SpectrumPiece& spectrum) {
        for (int ch = 1; ch <= 4096; ++ch) {
            records.spectra.counts.at(1, ch) = spectrum.counts[static_cast<std::size_t>(ch - 1)];
            records.spectra.work.counts[ch] = records.spectra.counts.at(1, ch);
        }
        records.spectra.calibration.b[1] = eu152_test::kKevPerChannel;
        records.spectra.calibration.nch[1] = 4096;
        // Set here because the search below takes it as an argument, and analyse_with_apa sets it
        // only after this callback returns.
        records.fit.reference_fwhm = eu152_test::kFwhmKev;
        peaks::search_peaks(records, 1, 4096, 3, 1, {0.0f, eu152_test::kKevPerChannel, 0.0f},
                            records.fit.reference_fwhm, records.labels.peak_list);
    });
}

}  // namespace
