// The installed GAMALIST: the nuclides a gamma laboratory meets are in it, in
// ascending energy, and APA on a synthetic spectrum with one line of each
// calibration standard and point source names every one of them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/identify/core/gamma_library.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/tests/results_file_lines.hpp"
#include "analysis/tools/identify/tests/label_test_records.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;

namespace {


// Checks the installed library first as data and then through the analysis that uses it. One test
// parses the file directly and looks at its order and its nuclide names. The other builds a
// spectrum from kLines, hands APA the matching peak positions in a child process, and compares
// each row of MIXED.FIT with the entry of the same index. That table thus supplies both the input
// and the expected answer, and the second test writes no GAMALIST of its own.
identify::GammaLibrary installed_library() {
    std::ifstream in(headless_test::build_data_folder() / "GAMALIST", std::ios::binary);
    return identify::read_gamma_library(in);
}

// Names are padded with blanks to six columns, so they are cut here before comparison with plain
// literals. A name of blanks only becomes empty.
std::string trimmed(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

TEST(InstalledGamalist, HoldsTheLaboratorysNuclidesInAscendingEnergy) {
    const identify::GammaLibrary library = installed_library();
    ASSERT_EQ(library.damaged_line, 0);
    ASSERT_FALSE(library.empty());
    // A nuclide with several lines is inserted repeatedly but kept once, so count() below is 1 or
    // 0.
    std::set<std::string> names;
    for (std::size_t i = 0; i < library.lines.size(); ++i) {
        names.insert(trimmed(library.lines[i].nuclide));
        if (i > 0) {
            // Equal neighbours are allowed, since two nuclides may share an energy.
            EXPECT_LE(library.lines[i - 1].energy_kev, library.lines[i].energy_kev) << i;
        }
    }
    const char* const wanted[] = {
        // mixed calibration standards
        "Am241", "Cd109", "Co57", "Ce139", "Hg203", "Sn113", "Sr85", "Cs137", "Y88", "Co60",
        // point sources, Th-228 with its daughters
        "Na22", "Mn54", "Co58", "Zn65", "Ba133", "Eu152", "Eu154", "Eu155", "Th228", "Ra224", "Pb212", "Bi212",
        "Tl208",
        // activation and fission products
        "Be7", "Cr51", "Fe59", "Sc46", "Ag110m", "Sb125", "Ru103", "Ru106", "Zr95", "Nb95", "Ce141", "Ce144",
        "La140", "Ba140", "I131", "Cs134", "Mo99", "Tc99m",
        // natural chains
        "K40", "Th234", "Pa234m", "Ra226", "Pb214", "Bi214", "Pb210", "U235", "Ac228"};
    for (const char* name : wanted) EXPECT_EQ(names.count(name), 1u) << name;
}

// One line of each calibration standard and point source, each several FWHM
// from the next.
struct Line {
    double energy_kev;
    const char* nuclide;
};
// Keep the energies ascending and apart: the closest pair, 84.373 and 88.0336 keV, is 3.66 keV
// apart where the FWHM is about 1.4 keV.
const Line kLines[] = {
    {59.5409, "Am241"},  {84.373, "Th228"},   {88.0336, "Cd109"},   {105.3083, "Eu155"}, {122.06065, "Co57"},
    {165.8575, "Ce139"}, {240.986, "Ra224"},  {279.1952, "Hg203"},  {300.087, "Pb212"},  {356.0129, "Ba133"},
    {391.698, "Sn113"},  {514.0048, "Sr85"},  {661.657, "Cs137"},   {727.330, "Bi212"},  {810.7593, "Co58"},
    {834.848, "Mn54"},   {873.1834, "Eu154"}, {1115.539, "Zn65"},   {1274.537, "Na22"},  {1332.492, "Co60"},
    {1408.013, "Eu152"}, {1836.063, "Y88"},   {2614.511, "Tl208"},
};
// 4096 channels of 0.75 keV reach 3072 keV, which leaves room for the highest line, 2614.511 keV
// at channel 3486.
constexpr float kKevPerChannel = 0.75f, kFwhmKev = 2.0f;

TEST(InstalledGamalist, NamesEveryStandardNuclideOfASyntheticSpectrum) {
    const testing_support::TempFolder folder;
    const ChildRun run = run_on_fresh_records([](Records& records) {
        for (int ch = 1; ch <= 4096; ++ch) {
            double y = 50.0;
            for (const Line& line : kLines) {
                const double e = line.energy_kev;
                // The FWHM grows linearly with energy and equals kFwhmKev at 1332.5 keV. There 2.0
                // keV is 2.67 channels, and dividing by 2 sqrt(ln 2) = 1.665109 gives w = 1.60 for
                // the exponential below.
                const double w = kFwhmKev * (0.68 + 0.32 * e / 1332.5) / kKevPerChannel / 1.665109;
                y += 5000.0 * std::exp(-std::pow((ch - e / kKevPerChannel) / w, 2));
            }
            records.spectra.work.counts[ch] = static_cast<std::int32_t>(y + 0.5);
        }
        records.labels.peak_list.set_count(static_cast<int>(std::size(kLines)));
        // Slots count from 1, hence the pre-increment. Positions are rounded to tenths of a
        // channel: 661.657 keV gives 8822, channel 882.2. The highest, 34860, still fits 16 bits.
        int i = 0;
        for (const Line& line : kLines)
            records.labels.peak_list.set_position_tenths(
                ++i, static_cast<std::uint16_t>(line.energy_kev / kKevPerChannel * 10.0 + 0.5));
        records.spectra.current_name.assign("MIXED.SPE");
        records.fit.reference_fwhm = kFwhmKev;
        records.display.spinners.value[spinner_fit] = 5;  // APA
        display::ScreenServices services(records);
        identify::label_lines_and_identify(
            records, services, display::DrawingSurface(records.page),
            {{68, 579, 57, 423}, 1, 4096, 0, 6000, scale_linear, {0.0f, kKevPerChannel, 0.0f}}, false);
    });
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = identify_test::lines_of(folder.read("MIXED.FIT"));
    // Guards the indexing of kLines below: an extra or lost row would shift every later
    // comparison.
    ASSERT_EQ(lines.size(), std::size(kLines)) << folder.read("MIXED.FIT");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(std::stod(lines[i].substr(0, 12)), kLines[i].energy_kev, 0.1) << lines[i];
        // Skips the arrow and the three blanks after it, so that names starts at the first
        // six-column field.
        const std::string names = lines[i].substr(lines[i].find("==>") + 6);
        bool named = false;
        // Each field is compared whole after trimming, so a nuclide may stand anywhere among
        // several candidates but a partial match does not count. The last field may be shorter
        // than six; substr then returns what is left.
        for (std::size_t at = 0; at < names.size(); at += 6) named = named || trimmed(names.substr(at, 6)) == kLines[i].nuclide;
        EXPECT_TRUE(named) << kLines[i].nuclide << ": " << lines[i];
    }
}

}  // namespace
