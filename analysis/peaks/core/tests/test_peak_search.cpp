// The peak search on hand-made spectra: the filter values, the lobes and the
// position of one peak worked out by hand, the sensitivity table, the
// rebinned search and the edges of the window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/peaks/core/tests/search_fixtures.hpp"

namespace {

using namespace search_test;

struct Search {
    std::unique_ptr<peaks::SearchFilter> filter = std::make_unique<peaks::SearchFilter>();
    peaks::PeakPositions found;
    std::vector<double> run(const peaks::PeakSearchRequest& r) {
        peaks::search_peaks(r, *filter, found);
        return channels_of(found);
    }
};

// Flat 100 in 40 channels, a peak of 200, 600, 400, 150 at channels 19-22.
std::vector<std::int32_t> hand_fixture() {
    auto w = flat(40, 100);
    set(w, 19, 200);
    set(w, 20, 600);
    set(w, 21, 400);
    set(w, 22, 150);
    return w;
}

TEST(PeakSearchHandFixture, SecondDifferencesAreTheWorkedValues) {
    // D(x) = trunc((W(x+1) - W(x)) / sqrt(max) + 0.5):
    //   D18 = trunc(100/sqrt(200) + .5) = trunc(7.57) = 7,   D19 = trunc(400/sqrt(600) + .5) = 16,
    //   D20 = trunc(-200/sqrt(600) + .5) = trunc(-7.66) = -7, D21 = trunc(-250/20 + .5) = -12,
    //   D22 = trunc(-50/sqrt(150) + .5) = trunc(-3.58) = -3; 0 elsewhere.
    // S(x) = D(x+1) - D(x):
    const std::vector<int> expected = {0, 7, 9, -23, -5, 9, 3, 0};  // S(16) .. S(23)
    const auto w = hand_fixture();
    Search s;
    s.run(request(w, 1, 40, 3, 2.0f, 10.0f, 1.0f));
    for (int x = 1; x <= 40; ++x) {
        const int want = (x >= 16 && x <= 23) ? expected[static_cast<std::size_t>(x - 16)] : 0;
        EXPECT_EQ(s.filter->second[static_cast<std::size_t>(x)], want) << "S(" << x << ")";
    }
}

TEST(PeakSearchHandFixture, LobesAndPositionAreTheWorkedValues) {
    // Dip at 19 (S = -23); right lobe 21 (S = 9), left lobe 18 (S = 9).
    // gross = W19..W22 = 1350, base = (W18 + W23)/2 = 100, bg = 400, net = 950 >= 20 sqrt(400).
    // c = (-23*1 - 5*2) / (-23 - 5) = 33/28; p = trunc((18 + 33/28 + 1)*10 + 0.5) = 202.
    const auto w = hand_fixture();
    Search s;
    EXPECT_EQ(s.run(request(w, 1, 40, 3, 2.0f, 10.0f, 1.0f)), std::vector<double>{20.2});
    EXPECT_EQ(s.found.tenths[0], 202);
}

TEST(PeakSearchHandFixture, PositionOnTheHalfTenthRoundsUp) {
    // Flat 100, then 160, 500, 440, 315 at channels 19-22 and 300 from 23 on:
    //   D18 = trunc(60/sqrt(160) + .5) = 5,  D19 = trunc(340/sqrt(500) + .5) = 15,
    //   D20 = trunc(-60/sqrt(500) + .5) = -2, D21 = trunc(-125/sqrt(440) + .5) = -5,
    //   D22 = trunc(-15/sqrt(315) + .5) = 0;
    //   S17 = 5, S18 = 10, S19 = -17, S20 = -3, S21 = 5.
    // Dip 19, lobes 18 and 21; c = (-17*1 - 3*2) / (-17 - 3) = 1.15, so
    // p = trunc((18 + 1.15 + 1)*10 + 0.5) = trunc(202.0) = 202.
    auto w = flat(40, 100);
    const std::int32_t peak[] = {160, 500, 440, 315};
    for (int i = 0; i < 4; ++i) set(w, 19 + i, peak[i]);
    for (int x = 23; x <= 40; ++x) set(w, x, 300);
    Search s;
    EXPECT_EQ(s.run(request(w, 1, 40, 3, 2.0f, 10.0f, 1.0f)), std::vector<double>{20.2});
    const std::vector<int> second = {5, 10, -17, -3, 5};  // S(17) .. S(21)
    for (int x = 17; x <= 21; ++x) EXPECT_EQ(s.filter->second[static_cast<std::size_t>(x)], second[x - 17]) << x;
}

// The marginal peak: flat 400, 432, 465, 432 at channels 19-21. Lobes 17 and
// 21, gross 2129 over five channels, bg 2000, net 129: above 1 x sqrt(2000)
// = 44.7, below 3 x sqrt(2000) = 134.2.
TEST(PeakSearchSensitivity, ThresholdTableDecidesTheMarginalPeak) {
    auto marginal = flat(40, 400);
    set(marginal, 19, 432);
    set(marginal, 20, 465);
    set(marginal, 21, 432);
    const auto strong = hand_fixture();  // net 950 against bg 400: T = 20 passes, T = 60 does not
    struct Case {
        const std::vector<std::int32_t>* counts;
        int sensitivity;
        bool found;
    };
    const Case cases[] = {
        {&marginal, 1, false}, {&marginal, 2, false}, {&marginal, 3, false},
        {&marginal, 4, false}, {&marginal, 5, true},  {&marginal, 6, true},
        {&strong, 1, false},   {&strong, 2, false},   {&strong, 3, true},
        {&strong, 4, true},    {&strong, 5, true},    {&strong, 6, true},
    };
    for (const Case& c : cases) {
        Search s;
        const auto found = s.run(request(*c.counts, 1, 40, c.sensitivity, 2.0f, 10.0f, 1.0f));
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << "sensitivity " << c.sensitivity
                                                    << (c.counts == &marginal ? " marginal" : " strong");
    }
}

TEST(PeakSearchWindow, CasesThatFindNothing) {
    const auto w = hand_fixture();
    const auto zeros = flat(40, 0);
    struct Case {
        const char* what;
        peaks::PeakSearchRequest r;
    };
    const Case cases[] = {
        {"one channel", request(w, 20, 20, 6, 2.0f, 10.0f, 1.0f)},
        {"B = 0", request(w, 1, 40, 6, 2.0f, 10.0f, 0.0f)},
        {"B < 0", request(w, 1, 40, 6, 2.0f, 10.0f, -1.0f)},
        {"NaN A", request(w, 1, 40, 6, 2.0f, std::nanf(""), 1.0f)},
        {"below 1 keV", request(w, 1, 40, 6, 2.0f, -30.0f, 1.0f)},
        {"zero counts", request(zeros, 1, 40, 6, 2.0f, 10.0f, 1.0f)},
        {"window past the counts", request(w, 1, 41, 6, 2.0f, 10.0f, 1.0f)},
        // Energies beyond the largest real: no width in channels can be had there.
        {"infinite energies, no FWHM", request(w, 1, 40, 6, 0.0f, 3.0e38f, 1.0f, 3.0e38f)},
        {"infinite energies, a scintillator's FWHM below a channel", request(w, 1, 40, 6, 20.0f, 3.0e38f, 100.0f, 3.0e38f)},
    };
    for (const Case& c : cases) {
        Search s;
        s.found.count = 7;
        EXPECT_TRUE(s.run(c.r).empty()) << c.what;
    }
}

TEST(PeakSearchWindow, ZeroBaselineAcceptsAnyPositiveNet) {
    auto w = flat(40, 0);
    set(w, 20, 30);
    for (int sensitivity = 1; sensitivity <= 6; ++sensitivity) {
        Search s;
        // D19 = trunc(30/sqrt(30) + .5) = 5, D20 = trunc(-5.48 + .5) = -4: S19 = -9 deep
        // enough for every dip depth; bg = 0, so the threshold is 1.
        EXPECT_EQ(s.run(request(w, 1, 40, sensitivity, 2.0f, 10.0f, 1.0f)), std::vector<double>{20.0})
            << "sensitivity " << sensitivity;
    }
}

// Channels outside the window hold spikes that must never be read: the
// window's own counts decide alone.
TEST(PeakSearchWindow, CountsOutsideTheWindowAreNotRead) {
    auto w = flat(60, 100);
    set(w, 19, 200);
    set(w, 20, 600);
    set(w, 21, 400);
    set(w, 22, 150);
    for (int x = 23; x <= 60; ++x) set(w, x, x % 2 ? 5000 : 0);
    Search s;
    set(w, 23, 100);
    EXPECT_EQ(s.run(request(w, 1, 23, 3, 2.0f, 10.0f, 1.0f)), std::vector<double>{20.2});
}

TEST(PeakSearchWindow, WindowEndingAtTheLastChannel) {
    // Exactly 4096 counts, so a read past channel 4096 is caught by the sanitizers.
    struct Case {
        double centre;
        float fwhm_kev, b;
    };
    const Case cases[] = {{4094.0, 2.0f, 0.5f}, {4095.5, 2.0f, 0.5f}, {4093.0, 45.0f, 3.0f}};
    for (const Case& c : cases) {
        auto w = flat(4096, 50);
        add_gaussian(w, c.centre, c.fwhm_kev / c.b, 20000.0);
        Search s;
        for (int sensitivity = 1; sensitivity <= 6; ++sensitivity) {
            const auto found = s.run(request(w, 3800, 4096, sensitivity, c.fwhm_kev, 0.0f, c.b));
            for (double ch : found) {
                EXPECT_GE(ch, 3800.0);
                EXPECT_LE(ch, 4096.0);
            }
        }
    }
}

// A scintillator's FWHM in channels at 3 keV a channel, 45 keV at 662 keV and
// growing as 0.5 E^0.6784 + 4.6.
double scintillator_fwhm(double channel) {
    const auto law = [](double e) { return 0.5 * std::pow(e, 0.6784) + 4.6; };
    return 45.0 * law(3.0 * channel) / law(662.0) / 3.0;
}

// FWHM 45 keV at 3 keV a channel: 15 channels, rebinned in bins of 5 to 3.
TEST(PeakSearchRebinned, BinsOfFiveAndPositionsInSpectrumChannels) {
    auto w = flat(1000, 200);
    const std::vector<double> centres = {150.0, 280.0, 402.0};
    for (double c : centres) add_gaussian(w, c, scintillator_fwhm(c), 30000.0);
    Search s;
    const auto found = s.run(request(w, 101, 900, 3, 45.0f, 0.0f, 3.0f));
    EXPECT_EQ(s.filter->rebin, 5);
    EXPECT_EQ(s.filter->low, 101);
    EXPECT_EQ(s.filter->high, 101 + 800 / 5 - 1);
    // The first bin sums channels 101-105.
    EXPECT_EQ(s.filter->counts[101], w[100] + w[101] + w[102] + w[103] + w[104]);
    ASSERT_EQ(found.size(), centres.size());
    // Bin centres: the first channels of the bins would put them two channels low.
    for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(found[i], centres[i], 1.5) << i;
}

TEST(PeakSearchRebinned, IncompleteLastBinIsNotRead) {
    // 803 channels: the last three form no full bin and hold a spike.
    auto w = flat(1000, 200);
    add_gaussian(w, 402.0, scintillator_fwhm(402.0), 30000.0);
    for (int x = 901; x <= 903; ++x) set(w, x, 100000);
    Search s;
    const auto found = s.run(request(w, 101, 903, 3, 45.0f, 0.0f, 3.0f));
    EXPECT_EQ(s.filter->high, 101 + 803 / 5 - 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0], 402.0, 1.5);
}

TEST(PeakSearchRebinned, NoRebinningAtThreeChannels) {
    // FWHM 1.95 keV at 0.5 keV a channel: nf = 3.
    auto w = flat(400, 100);
    add_gaussian(w, 200.0, 3.9, 5000.0);
    Search s;
    const auto found = s.run(request(w, 1, 400, 3, 1.95f, 0.0f, 0.5f));
    EXPECT_EQ(s.filter->rebin, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0], 200.0, 0.5);
}

TEST(PeakSearchRebinned, FwhmInChannelsIsAQuotientOfThe32BitReals) {
    // 2.1 keV / 0.35 keV is 6 channels (r = 2); taken in 64 bits from the two
    // 32-bit values it is 5.99999990..., and the search would not rebin.
    struct Case {
        float fwhm, b;
        int rebin;
    };
    const Case cases[] = {{2.1f, 0.35f, 2}, {1.95f, 0.5f, 1}, {45.0f, 3.0f, 5}};
    const auto w = flat(400, 100);
    for (const Case& c : cases) {
        Search s;
        s.run(request(w, 1, 400, 3, c.fwhm, 0.0f, c.b));
        EXPECT_EQ(s.filter->rebin, c.rebin) << c.fwhm << " keV at " << c.b << " keV a channel";
    }
}

TEST(PeakSearchFilter, SecondDifferencesSaturateInSixteenBits) {
    // A step from 0 to 2^31 - 1: D = trunc(2147483647 / 46340.95 + 0.5) = 46341,
    // beyond 16 bits; it and the second differences stop at 32767 / -32768.
    peaks::SearchFilter f;
    f.low = 1;
    f.high = 4;
    f.counts = {};
    f.counts[1] = 0;
    f.counts[2] = 2147483647;
    f.counts[3] = 0;
    f.counts[4] = 2147483647;
    peaks::compute_second_differences(f);
    EXPECT_EQ(f.second[1], -32768);  // D2 - D1 = -32768 - 32767, saturated
    EXPECT_EQ(f.second[2], 32767);
    EXPECT_EQ(f.second[3], 0);       // D4 = D3
    EXPECT_EQ(f.second[4], 0);
}

}  // namespace
