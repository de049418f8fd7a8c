// The peak search on spectra of our own simulator: every Eu-152 line above
// 1 % intensity on germanium, and the rebinned positions of NaI(Tl) lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace {

struct Line {
    double kev, percent;
};

// counts has to be filled before request, because request is built from it.
struct Simulated {
    std::vector<std::int32_t> counts;
    peaks::PeakSearchRequest request;
};

// Reads one simulated spectrum and sets up a search over its whole length, with channels numbered
// from 1 to channel_count. The static contents is shared by all calls and overwritten by each, so
// the counts are copied out before returning.
Simulated load(const char* name, int sensitivity) {
    static specfiles::SpectrumFileContents contents;
    const auto path = std::filesystem::path(SIMULATED_SPECTRA_DIR) / name;
    specfiles::read_spectrum_file(path, name, contents);
    // This check doesn't stop the function: the fatal ASSERT_ macros need a function returning
    // void, and load returns a value.
    EXPECT_TRUE(contents.ok()) << path;
    const specfiles::SpectrumPiece& piece = contents.pieces[0];
    Simulated s;
    s.counts.assign(piece.counts.begin(), piece.counts.begin() + piece.channel_count);
    s.request = {.counts = s.counts, .low = 1, .high = piece.channel_count, .sensitivity = sensitivity,
                 .reference_fwhm = contents.reference_fwhm.value_or(0.0f), .a = piece.calibration.a,
                 .b = piece.calibration.b, .c = piece.calibration.c};
    return s;
}

// Positions arrive in tenths of a channel, so a stored 3465 comes out as 346.5.
std::vector<double> search(const Simulated& s) {
    auto filter = std::make_unique<peaks::SearchFilter>();
    peaks::PeakPositions found;
    peaks::search_peaks(s.request, *filter, found);
    std::vector<double> out;
    for (int i = 0; i < found.count; ++i) out.push_back(found.tenths[static_cast<std::size_t>(i)] / 10.0);
    return out;
}

// An empty list returns -1.0e9, which is far outside the tolerance of either test, so a search
// that finds nothing fails at each line.
double nearest(const std::vector<double>& found, double channel) {
    double best = -1.0e9;
    for (double f : found) {
        if (std::fabs(f - channel) < std::fabs(best - channel)) best = f;
    }
    return best;
}

// Recommended Eu-152 gamma energies (keV) and emission intensities (%) above 1 %.
const Line kEu152[] = {{121.7817, 28.53}, {244.6974, 7.55},  {344.2785, 26.59}, {411.1165, 2.237},
                       {443.9606, 2.827}, {778.9045, 12.93}, {867.380, 4.23},   {964.057, 14.51},
                       {1085.837, 10.11}, {1089.737, 1.73},  {1112.076, 13.67}, {1212.948, 1.415},
                       {1299.142, 1.633}, {1408.013, 20.87}};

// Surplus peaks are printed but don't fail the test. One found peak can't serve for both lines of
// the close pair, since their windows of 1 channel either way don't overlap.
TEST(PeakSearchSimulated, Eu152OnGermaniumFindsEveryLineAboveOnePercent) {
    const Simulated s = load("EU152GE.DAT", 3);
    ASSERT_EQ(s.request.reference_fwhm, 2.0f);
    const auto found = search(s);
    std::printf("Eu-152 on Ge, sensitivity 3: %zu peaks\n  keV        true ch   found ch\n", found.size());
    for (const Line& line : kEu152) {
        // Inverts E = A + B x without the C term, so the true channel is exact only for a linear
        // calibration.
        const double channel = (line.kev - s.request.a) / s.request.b;
        const double f = nearest(found, channel);
        std::printf("  %9.3f  %8.1f  %8.1f\n", line.kev, channel, f);
        // 1085.8 and 1089.7 keV lie 7.8 channels apart at a FWHM of 4.4: both are seen.
        EXPECT_NEAR(f, channel, 1.0) << line.kev << " keV";
    }
}

// Cs-137 and Co-60 on NaI(Tl) at 1 keV a channel: FWHM 53 keV, bins of 17.
TEST(PeakSearchSimulated, RebinnedNaIPositionsSitOnTheTrueChannels) {
    const Simulated s = load("NAICSCO.DAT", 3);
    const auto found = search(s);
    const Line lines[] = {{661.657, 85.1}, {1173.228, 99.85}, {1332.492, 99.98}};
    std::printf("NaI(Tl), sensitivity 3: %zu peaks\n", found.size());
    for (const Line& line : lines) {
        const double channel = (line.kev - s.request.a) / s.request.b;
        const double f = nearest(found, channel);
        std::printf("  %9.3f  true %8.1f  found %8.1f  (%+.1f)\n", line.kev, channel, f, f - channel);
        // A position known only to the nearest bin of 17 could be 8 channels off, so a tolerance
        // of 4 demands a finer result than the bin centre.
        EXPECT_NEAR(f, channel, 4.0) << line.kev << " keV";
    }
}

}  // namespace
