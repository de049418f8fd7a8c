#include "analysis/identify/core/peak_identification.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using identify::AnalysisKind;
using identify::CountsWindow;
using identify::FoundPeak;
using identify::PeakLimits;
using identify::PeakMeasure;

// Flat 100 counts over channels 1..100 with a peak at 50:
// 48:110 49:150 50:300 51:150 52:110.
std::vector<std::int32_t> peak_on_flat() {
    // Index i holds channel i + 1, so the top of 300 at index 49 is channel 50.
    std::vector<std::int32_t> counts(100, 100);
    counts[47] = 110;
    counts[48] = 150;
    counts[49] = 300;
    counts[50] = 150;
    counts[51] = 110;
    return counts;
}

identify::AnalysisSettings settings(AnalysisKind kind) {
    identify::AnalysisSettings s;
    s.kind = kind;
    // With offset 0 and slope 1 a width in keV is also a width in channels. The peaks below still
    // carry 1332.5 keV whatever their channel, so that the reference FWHM applies unchanged.
    s.a = 0.0f;
    s.b = 1.0f;  // keV per channel
    s.reference_fwhm_kev = 3.0f;
    return s;
}

TEST(PeakLimits, WalksOutToWhereTheCountsLevelOff) {
    // FWHM at 1332.5 keV is the reference, 3 channels: start limits 48 and 52;
    // the right walk stops at 54 (100 after 100), cut to (50 + 56) / 2 = 53;
    // the left walk stops at 46.
    const std::vector<std::int32_t> counts = peak_on_flat();
    const CountsWindow window{counts, 1};
    // The two numbers after the peak are the next peak's channel and the previous peak's right
    // limit; 0 stands for no such neighbour.
    const std::optional<PeakLimits> limits =
        identify::find_peak_limits(window, {50.0f, 1332.5f}, 0, 0, settings(AnalysisKind::api));
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->peak, 50);
    EXPECT_EQ(limits->half_width, 3);
    EXPECT_EQ(limits->left, 46);
    EXPECT_EQ(limits->right, 53);
    EXPECT_EQ(limits->level, 100);
    EXPECT_FLOAT_EQ(limits->fwhm_kev, 3.0f);
}

TEST(PeakLimits, NeighboursBoundTheLimits) {
    const std::vector<std::int32_t> counts = peak_on_flat();
    const CountsWindow window{counts, 1};
    // The next peak at 52 cuts the right limit to 51; the previous right
    // limit 96 makes the left bound (96 + 50) / 2 - 1 = 72, beyond the peak.
    const auto close_right =
        identify::find_peak_limits(window, {50.0f, 1332.5f}, 52, 0, settings(AnalysisKind::api));
    ASSERT_TRUE(close_right.has_value());
    EXPECT_EQ(close_right->right, 51);
    // A next peak on the same channel leaves no room on the right, so there are no limits at all.
    EXPECT_FALSE(identify::find_peak_limits(window, {50.0f, 1332.5f}, 50, 0, settings(AnalysisKind::api)));
    EXPECT_FALSE(identify::find_peak_limits(window, {50.0f, 1332.5f}, 0, 96, settings(AnalysisKind::api)));
}

TEST(PeakLimits, WalksStayInsideTheWindowAtBothEnds) {
    std::vector<std::int32_t> counts(40, 5);
    counts[2] = 400;   // channel 3
    counts[36] = 400;  // channel 37 of 40
    const CountsWindow window{counts, 1};
    identify::AnalysisSettings s = settings(AnalysisKind::apa);
    s.reference_fwhm_kev = 8.0f;  // walks of 16 channels would pass both ends
    const auto low = identify::find_peak_limits(window, {3.0f, 1332.5f}, 37, 0, s);
    ASSERT_TRUE(low.has_value());
    EXPECT_GE(low->left, 1);
    // The right limit just found is handed on as the left neighbour of the next peak, which keeps
    // the two ranges from being chosen independently.
    const auto high = identify::find_peak_limits(window, {37.0f, 1332.5f}, 0, low->right, s);
    ASSERT_TRUE(high.has_value());
    EXPECT_LE(high->right, 40);
    // A window held from channel 30: a peak outside it is skipped.
    const CountsWindow part{std::span<const std::int32_t>(counts).subspan(29), 30};
    EXPECT_FALSE(identify::find_peak_limits(part, {3.0f, 1332.5f}, 0, 0, s));
    // No positive slope: nothing to walk.
    s.b = 0.0f;
    EXPECT_FALSE(identify::find_peak_limits(window, {3.0f, 1332.5f}, 0, 0, s));
}

TEST(PeakLimits, AnApaWindowIsCutTo512ChannelsAroundThePeak) {
    // A very wide peak: the walks reach far beyond 512 channels.
    std::vector<std::int32_t> counts(4096);
    // The centre is channel 2000, hence i + 1. The curve falls so slowly that the counts do not
    // level off near the peak.
    for (int i = 0; i < 4096; ++i) counts[i] = 100 + static_cast<std::int32_t>(1.0e5 * std::exp(-std::pow((i + 1 - 2000) / 400.0, 2)));
    const CountsWindow window{counts, 1};
    identify::AnalysisSettings s = settings(AnalysisKind::apa);
    s.reference_fwhm_kev = 600.0f;
    const auto limits = identify::find_peak_limits(window, {2000.0f, 1332.5f}, 0, 0, s);
    ASSERT_TRUE(limits.has_value());
    // Both limits belong to the window, so its size is right - left + 1.
    EXPECT_LE(limits->right - limits->left + 1, 512);
    EXPECT_LT(limits->left, 2000);
    EXPECT_GT(limits->right, 2000);
}

TEST(PeakLimits, AFwhmOfMoreChannelsThanThirtyTwoBitsHoldWalksToTheWindowEdges) {
    // Twice the half-width no longer fits 32 bits; the walks still end at the
    // window's edges and the previous peak's bound: left (0 + 50) / 2 - 1.
    const std::vector<std::int32_t> counts = peak_on_flat();
    const CountsWindow window{counts, 1};
    for (const float fwhm_kev : {1.5e9f, 3.0e20f}) {
        SCOPED_TRACE(fwhm_kev);
        identify::AnalysisSettings s = settings(AnalysisKind::api);
        s.reference_fwhm_kev = fwhm_kev;
        const auto limits = identify::find_peak_limits(window, {50.0f, 1332.5f}, 0, 0, s);
        ASSERT_TRUE(limits.has_value());
        EXPECT_EQ(limits->left, 24);
        EXPECT_EQ(limits->right, 100);
        EXPECT_EQ(limits->level, 100);
    }
}

TEST(PeakLimits, TheLevelOfCountsNearTwoToThe31IsTheirMean) {
    // The peak of peak_on_flat, scaled to stand out of 1.5e9: the walks stop at 46 and 54,
    // the right limit is cut to (50 + 56) / 2.
    std::vector<std::int32_t> counts(100, 1'500'000'000);
    const std::int32_t peak[] = {100'000, 300'000, 1'000'000, 300'000, 100'000};
    for (int i = 0; i < 5; ++i) counts[static_cast<std::size_t>(47 + i)] += peak[i];
    const CountsWindow window{counts, 1};
    const auto limits = identify::find_peak_limits(window, {50.0f, 1332.5f}, 0, 0, settings(AnalysisKind::api));
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->left, 46);
    EXPECT_EQ(limits->right, 53);
    EXPECT_EQ(limits->level, 1'500'000'000);
}

TEST(FittedPeakMeasure, BackgroundOfCountsNearTwoToThe31HasNoOverflow) {
    PeakLimits limits;
    limits.left = 100;
    limits.right = 120;
    identify::LimitsLine line;
    line.left_counts = 1'500'000'000;
    line.right_counts = 1'500'000'000;
    const PeakMeasure m =
        identify::fitted_peak_measure(limits, line, 1.0e6f, 11.0f, 3.0f, settings(AnalysisKind::apa));
    const double area = std::trunc(1.0e6 * 3.0 * std::sqrt(M_PI));
    EXPECT_NEAR(m.area, area, 2.0);
    // 19 channels of 1.5e9 under the peak.
    EXPECT_EQ(m.error, static_cast<std::int32_t>(std::sqrt(m.area + 19 * 1.5e9)));
    // A fitted height beyond any count saturates the area.
    EXPECT_EQ(identify::fitted_peak_measure(limits, line, 3.0e38f, 11.0f, 3.0f, settings(AnalysisKind::apa)).area,
              2147483647);
}

TEST(FittedPeakMeasure, AreaEnergyErrorAndFwhmFromTheFit) {
    PeakLimits limits;
    limits.left = 100;
    limits.right = 120;
    identify::LimitsLine line;
    line.left_counts = 40;
    line.right_counts = 20;
    identify::AnalysisSettings s = settings(AnalysisKind::apa);
    s.a = 2.0f;
    s.b = 0.5f;
    // The fit counts channels from the left limit as 1, so centre 11 is channel 100 + 11 - 1 = 110
    // and the energy is 2 + 0.5 * 110 = 57 keV.
    const PeakMeasure m = identify::fitted_peak_measure(limits, line, 1000.0f, 11.0f, 3.0f, s);
    // The area under a Gaussian of height 1000 and width 3 is 1000 * 3 * sqrt(pi) = 5317.4, cut to
    // 5317.
    EXPECT_EQ(m.area, static_cast<std::int32_t>(1000.0 * 3.0 * std::sqrt(M_PI)));
    EXPECT_NEAR(m.energy_kev, 2.0 + 0.5 * 110.0, 1e-4);
    // The straight line between the limits averages (40 + 20) / 2 = 30 counts over the 19 channels
    // strictly between 100 and 120, which makes 570. The error is then sqrt(5317 + 570) = 76.7,
    // cut to 76.
    const std::int32_t background = 19 * 60 / 2;
    EXPECT_EQ(m.error, static_cast<std::int32_t>(std::sqrt(m.area + background)));
    // 1.665109 is 2 * sqrt(ln 2), which turns the width of exp(-(x/w)^2) into its FWHM.
    EXPECT_NEAR(m.fwhm_kev, 0.5 * 3.0 * 1.665109, 1e-5);
    s.asymmetric_shape = true;
    EXPECT_EQ(identify::fitted_peak_measure(limits, line, 1000.0f, 11.0f, 3.0f, s).area,
              static_cast<std::int32_t>(1000.0 * 3.0 * std::sqrt(M_PI) * 1.021));
    // No area and no background: the error is 1.
    line.left_counts = line.right_counts = 0;
    EXPECT_EQ(identify::fitted_peak_measure(limits, line, 0.0f, 11.0f, 3.0f, s).error, 1);
}

TEST(ResultLines, FixedColumnsOfBothKinds) {
    const PeakMeasure m{661.657f, 1.52f, 800, 34};
    // The api line has no FWHM column, and the blank that pads the name is trimmed from the end.
    EXPECT_EQ(identify::format_result_line(AnalysisKind::api, m, "==>   Cs137 "),
              "     661.657       800   34  ==>   Cs137");
    EXPECT_EQ(identify::format_result_line(AnalysisKind::apa, m, "==>    U N K N O W N"),
              "     661.657    1.52       800   34  ==>    U N K N O W N");
    EXPECT_EQ(identify::results_file_name("CS137", AnalysisKind::apa), "CS137.FIT");
    EXPECT_EQ(identify::results_file_name("BKG", AnalysisKind::api), "BKG.INT");
    // The area must exceed half the error: with an error of 34, 18 passes and 17, exactly half,
    // does not.
    EXPECT_TRUE(identify::is_significant({0, 0, 18, 34}));
    EXPECT_FALSE(identify::is_significant({0, 0, 17, 34}));
}

TEST(IdentifyPeaks, OneLinePerSignificantMeasuredPeak) {
    const std::vector<std::int32_t> counts = peak_on_flat();
    const CountsWindow window{counts, 1};
    std::istringstream gamalist("         1\r\n    1332.500  Co60  \r\n");
    const identify::GammaLibrary library = identify::read_gamma_library(gamalist);
    // Channels 20 and 80 lie on the flat part, yet limits are found there too, so the measurement
    // is called for all three peaks and has to do the sorting out.
    const std::vector<FoundPeak> peaks = {{20.0f, 1332.5f}, {50.0f, 1332.5f}, {80.0f, 1332.5f}};
    int calls = 0;
    const auto measure = [&](const PeakLimits& limits) -> std::optional<PeakMeasure> {
        ++calls;
        if (limits.peak == 20) return std::nullopt;                     // a failed fit: no line
        if (limits.peak == 80) return PeakMeasure{1332.4f, 0.0f, 3, 20};  // not significant
        return PeakMeasure{1332.4f, 0.0f, 800, 34};
    };
    const std::vector<std::string> lines =
        identify::identify_peaks(window, peaks, settings(AnalysisKind::api), library, measure);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(lines.size(), 1u);
    // The line shows the measured 1332.4 keV, not the 1332.5 of the found peak or the library.
    EXPECT_EQ(lines[0], "    1332.400       800   34  ==>   Co60");
}

}  // namespace
