// APA and API after a peak-label pass: the walks, areas and library matches
// written to the spectrum's .INT or .FIT file, with a small GAMALIST fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/tests/results_file_lines.hpp"
#include "analysis/tools/identify/tests/label_test_records.hpp"
#include "platform/tests/temp_folder.hpp"

using namespace state;
using namespace identify;

namespace {


// 1024 channels, E = 832.5 + x keV, so channel 500 is 1332.5 keV and the
// reference FWHM of 3 keV is 3 channels there. Flat 25 counts; at 498..501
// the counts 60, 200, 440, 200: the walks stop at 496 and 503, eight channels
// of 25 background under 1000 gross.
constexpr float kA = 832.5f, kB = 1.0f;

void flat_with_peak(Records& records) {
    for (int ch = 1; ch <= 1024; ++ch) records.spectra.work.counts[ch] = 25;
    records.spectra.work.counts[498] = 60;
    records.spectra.work.counts[499] = 200;
    records.spectra.work.counts[500] = 440;
    records.spectra.work.counts[501] = 200;
}

// Runs one whole label and identification pass on counts the caller has already stored. Positions
// are in tenths of a channel, so 5000 is channel 500.0. A fit_value of 5 leads to a .FIT file and
// 6 to a .INT file, each named after spectrum_name.
void analyse(Records& records, int fit_value, const std::vector<std::uint16_t>& tenths,
             const char* spectrum_name = "CO60.DAT") {
    records.spectra.current_name.assign(spectrum_name);
    records.fit.reference_fwhm = 3.0f;
    records.display.spinners.value[spinner_fit] = static_cast<std::int16_t>(fit_value);
    PeakList& peak_list = records.labels.peak_list;
    peak_list.set_count(static_cast<int>(tenths.size()));
    // The vector counts from 0 and the peak list from 1.
    for (std::size_t i = 0; i < tenths.size(); ++i)
        peak_list.set_position_tenths(static_cast<int>(i + 1), tenths[i]);
    display::ScreenServices services(records);
    label_lines_and_identify(records, services, display::DrawingSurface(records.page),
                             {{68, 579, 57, 423}, 1, 1024, 0, 500, scale_linear, {kA, kB, 0.0f}}, false);
}

using identify_test::lines_of;

// API on the flat spectrum with its one peak at channel 500.
ChildRun run_api_on_flat_peak() {
    // The caller must first put GAMALIST, and whatever is to block an output, into its temporary
    // folder, because the analysis has finished when this returns.
    return run_on_fresh_records([](Records& records) {
        flat_with_peak(records);
        analyse(records, 6, {5000});
    });
}

// The first row holds the number of entries; each entry has its energy in 12 columns, two blanks
// and a name padded to six. The 1173.228 keV line falls near channel 341, where the fixtures have
// no peak, so only 1332.492 can match.
const std::string kFixtureLibrary =
    "         2\r\n"
    "    1173.228  Co60  \r\n"
    "    1332.492  Co60  \r\n";

// The errors come from gross plus background: int(sqrt(1000 + 200)) = 34 for the main peak. The
// bump at channel 300 lies at 1132.5 keV, some 40 keV from the nearest library line, hence
// unknown.
TEST(SummedIdentification, ThousandGrossOverTwoHundredBackground) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", kFixtureLibrary);
    // A second peak at 800 on the flat counts has no area and gets no line;
    // the third, at 300, lies on a small bump the library does not know.
    const ChildRun run = run_on_fresh_records([](Records& records) {
        flat_with_peak(records);
        records.spectra.work.counts[300] = 80;
        analyse(records, 6, {3000, 5000, 8000});
    });
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(folder.read("CO60.INT"));
    // Stops the test before the rows are indexed. Two rows for three peaks also shows that the one
    // without area was dropped.
    ASSERT_EQ(lines.size(), 2u);
    // Net counts 35, 175, 415, 175 at window indexes 3..6 of 496..503.
    const double centroid = (35.0 * 3 + 175.0 * 4 + 415.0 * 5 + 175.0 * 6) / 800.0 + 495.0;
    // The exact value, 1332.4125, lies halfway between two numbers of three decimals, so the
    // tolerance accepts either rounding.
    EXPECT_NEAR(std::stod(lines[1].substr(0, 12)), kA + centroid, 0.002);
    EXPECT_EQ(lines[1].substr(12), "       800   34  ==>   Co60");
    // The bump: walks stop at 297 and 303, seven channels of 25 under 230
    // gross: area 55, error int(sqrt(405)) = 20.
    EXPECT_EQ(lines[0].substr(12), "        55   20  ==>    U N K N O W N");
    EXPECT_NE(run.messages.find("RESULTS STORED IN FILE CO60.INT"), std::string::npos);
}

// With no library entries the peak still gets its energy, area and error; the notice takes the
// place of the names. The comparison covers the whole file, including the line ending.
TEST(SummedIdentification, EmptyLibrary) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", "         0\r\n");
    const ChildRun run = run_api_on_flat_peak();
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(folder.read("CO60.INT"), "    1332.412       800   34       GAMALIST FILE EMPTY\r\n");
}

TEST(SummedIdentification, ADamagedLibraryIsUsedAsFarAsItReadsAndNamed) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", "         3\r\n    1332.492  Co60  \r\n  not a line\r\n    1500.000  XX    \r\n");
    const ChildRun run = run_api_on_flat_peak();
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(folder.read("CO60.INT")).at(0).substr(12), "       800   34  ==>   Co60");
    EXPECT_NE(run.messages.find("RESULTS STORED IN FILE CO60.INT. GAMALIST UNREADABLE FROM LINE 3"), std::string::npos);
}

TEST(FittedIdentification, GaussianAreaAndFwhmColumn) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", kFixtureLibrary);
    // A Gaussian of FWHM 3 channels and height 4000 at channel 500 on 25 counts.
    const double w = 3.0 / 1.66511;
    // The divisor 1.66511 is 2 sqrt(ln 2), which turns a FWHM into the w of exp(-(x/w)^2): 3
    // channels give w = 1.80.
    const ChildRun run = run_on_fresh_records([w](Records& records) {
        for (int ch = 1; ch <= 1024; ++ch)
            records.spectra.work.counts[ch] =
                25 + static_cast<int>(4000.0 * std::exp(-std::pow((ch - 500) / w, 2)) + 0.5);
        analyse(records, 5, {5000});
    });
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(folder.read("CO60.FIT"));
    ASSERT_EQ(lines.size(), 1u);
    // substr(35) below throws on a shorter row.
    ASSERT_GE(lines[0].size(), 35u);
    EXPECT_NEAR(std::stod(lines[0].substr(0, 12)), 1332.5, 0.3);
    // At 1 keV per channel the fitted width in keV equals the 3 channels put in.
    EXPECT_NEAR(std::stod(lines[0].substr(12, 8)), 3.0, 0.3);
    // The integral of height * exp(-(x/w)^2) is height * w * sqrt(pi), here about 12774 counts;
    // the fit may differ by a tenth of that.
    const double area = 4000.0 * w * std::sqrt(M_PI);
    EXPECT_NEAR(std::stod(lines[0].substr(20, 10)), area, 0.1 * area);
    EXPECT_EQ(lines[0].substr(35), "  ==>   Co60");
}

// Channel 3 has two channels below it and channel 1021 three above. Only a normal exit and the
// presence of a results file are checked, not the numbers. Both kinds can share the folder because
// their extensions differ.
TEST(Identification, PeaksThreeChannelsFromEitherEnd) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", kFixtureLibrary);
    for (int fit : {5, 6}) {
        const ChildRun run = run_on_fresh_records([fit](Records& records) {
            for (int ch = 1; ch <= 1024; ++ch) records.spectra.work.counts[ch] = 10;
            for (int ch : {3, 1021}) {
                records.spectra.work.counts[ch - 1] = 300;
                records.spectra.work.counts[ch] = 900;
                records.spectra.work.counts[ch + 1] = 300;
            }
            records.fit.reference_fwhm = 8.0f;  // walks of 16 channels reach past both ends
            analyse(records, fit, {30, 10210});
        });
        EXPECT_EQ(run.status, 0) << fit;
        EXPECT_TRUE(folder.exists(fit == 5 ? "CO60.FIT" : "CO60.INT")) << fit;
    }
}

// The same library and spectrum give a results file when AUTOLIST can be written, so its absence
// here follows from the blocked list. The failure is reported by message, while the child still
// exits with 0.
TEST(Identification, AnUnwritablePeakListLeavesNoResultsAndSaysSo) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", kFixtureLibrary);
    std::filesystem::create_directory(folder.path() / "AUTOLIST");  // no file can take its place
    const ChildRun run = run_api_on_flat_peak();
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(folder.exists("CO60.INT"));
    EXPECT_NE(run.messages.find("UNABLE TO WRITE FILE AUTOLIST"), std::string::npos);
}

TEST(Identification, AResultsFileThatCannotBeReplacedSaysSoAndLeavesNoScratch) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", kFixtureLibrary);
    std::filesystem::create_directory(folder.path() / "CO60.INT");
    const ChildRun run = run_api_on_flat_peak();
    ASSERT_EQ(run.status, 0);
    // The directory in the way must survive the failed replacement.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "CO60.INT"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before comparison. AUTOLIST
    // belongs among them: the peak list is written even though the results are not.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AUTOLIST", "CO60.INT", "GAMALIST"})) << "no scratch file is left";
    EXPECT_NE(run.messages.find("UNABLE TO WRITE FILE CO60.INT"), std::string::npos);
}

// BKG has no dot, so the whole name becomes the base; the CO60.DAT runs cover a name cut at its
// dot.
TEST(Identification, TheResultsFileBaseStopsAtTheFirstDotOrBlank) {
    const testing_support::TempFolder folder;
    folder.write("GAMALIST", kFixtureLibrary);
    const ChildRun run = run_on_fresh_records([](Records& records) {
        flat_with_peak(records);
        analyse(records, 6, {5000}, "BKG");
    });
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(folder.exists("BKG.INT"));
}

}  // namespace
