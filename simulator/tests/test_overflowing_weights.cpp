#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "plain_layout_reader.hpp"
#include "sim_test_support.hpp"

// Shares and intensities so large that a weight, or the sum of the shares or
// weights, overflows a 32-bit real: every photon count would become 0 / inf.
// They are refused; weights that stay finite give the requested photons.
namespace {

using sim_test::ParamsFile;

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> isotopes;
    const char* intensities;
    const char* message;
    const char* detail;  // the line after it
};

const char* const kLargeCaesium = "Cs137\r\n1\r\n 661.657  3e38\r\n";
const char* const kTwoLargeLines = "Cs137\r\n2\r\n 661.657  3e38\r\n 700  3e38\r\n";
// share x intensity overflows before the 0.01 is applied.
const char* const kFirstWeightOverflows = " LINE 1 OF ISOTOPE Cs137: ITS WEIGHT (INTENSITY TIMES SHARE) GOES BEYOND ANY REAL";
const char* const kLargeLinesThatFit = "Cs137\r\n2\r\n 661.657  3e38\r\n 700  1.5e38\r\n";
const char* const kSmallLinesOfTheSameRatio = "Cs137\r\n2\r\n 661.657  3\r\n 700  1.5\r\n";

std::string run_and_read(const ParamsFile& p, const char* intensities) {
    sim_test::use_test_clock();
    sim_test::ScratchFolder folder;
    const sim_test::RunResult r = sim_test::run_files(folder, p, intensities);
    EXPECT_EQ(r.status, 0);
    return folder.read("SPECTRA/TEST.STH");
}

TEST(OverflowingWeights, AreRefusedWithTheirMessage) {
    const Case cases[] = {
        {"shares whose sum overflows", {{"Cs137", "3e38"}, {"Co60", "3e38"}}, sim_test::kTestIntensities,
         " WRONG INPUT DATA !!!", " SHARE OF ISOTOPE 2 (LINE 17) TAKES THE SUM OF THE SHARES BEYOND ANY REAL: 3e38"},
        {"share times intensity overflows", {{"Cs137", "3e38"}}, sim_test::kTestIntensities,
         " SORRY, THE INTENSITY FILE DATA ARE WRONG", kFirstWeightOverflows},
        {"intensity times share overflows", {{"Cs137", "2"}}, kLargeCaesium, " SORRY, THE INTENSITY FILE DATA ARE WRONG",
         kFirstWeightOverflows},
        {"weights whose sum overflows", {{"Cs137", "100"}}, kTwoLargeLines, " SORRY, THE INTENSITY FILE DATA ARE WRONG",
         kFirstWeightOverflows},
    };
    for (const Case& c : cases) {
        sim_test::use_test_clock();
        sim_test::ScratchFolder folder;
        ParamsFile p;
        p.photons = "100000";
        p.isotopes = c.isotopes;
        const sim_test::RunResult r = sim_test::run_files(folder, p, c.intensities);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.console.ends_with(std::string(c.message) + "\n" + c.detail + "\n")) << c.what << ": " << r.console;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "SPECTRA" / "TEST.STH")) << c.what;
    }
}

// Only the relative weights count, however large they are: the photons of a
// line are never taken from an overflowing weight times NPHOT.
TEST(OverflowingWeights, LargeWeightsThatFitShareThePhotonsAsSmallOnes) {
    ParamsFile p;
    p.photons = "100000";
    p.isotopes = {{"Cs137", "1"}};
    const std::string large = run_and_read(p, kLargeLinesThatFit);
    EXPECT_EQ(large, run_and_read(p, kSmallLinesOfTheSameRatio));
    const sim_test::PlainSpectrum s = sim_test::read_plain_spectrum(large);
    ASSERT_TRUE(s.ok);
    EXPECT_NEAR(std::accumulate(s.counts.begin(), s.counts.end(), 0LL), 100000, 3000);
}

}  // namespace
