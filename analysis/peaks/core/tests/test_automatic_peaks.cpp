// The automatic fit's peak channels: the sensitivity is lowered until at most
// 18 peaks remain, and the channels are the rounded positions plus one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/peaks/core/tests/search_fixtures.hpp"

namespace {

using namespace search_test;

// 25 three-channel peaks on a flat 400, centres 20, 50, ..., 740; `weak`
// says which get the marginal height 65 (net 129 over bg 2000: found only from
// sensitivity 5 up) instead of `strong_height`.
std::vector<std::int32_t> twenty_five_peaks(std::int32_t strong_height, bool (*weak)(int)) {
    auto w = flat(800, 400);
    for (int i = 0; i < 25; ++i) {
        const int c = 20 + 30 * i;
        const std::int32_t h = weak(i) ? 65 : strong_height;
        set(w, c - 1, 400 + h / 2);
        set(w, c, 400 + h);
        set(w, c + 1, 400 + h / 2);
    }
    return w;
}

std::vector<int> channels(const peaks::AutomaticPeakChannels& result) {
    return {result.channel.begin(), result.channel.begin() + result.peak_count};
}

TEST(FindPeaksAutomatically, LowersTheSensitivityUntilEighteenOrFewer) {
    // Ten marginal peaks: 25 found at sensitivity 5, the 15 strong ones at 4.
    const auto w = twenty_five_peaks(400, [](int i) { return i % 5 == 1 || i % 5 == 3; });
    auto filter = std::make_unique<peaks::SearchFilter>();
    peaks::PeakPositions at5;
    peaks::search_peaks(request(w, 1, 800, 5, 2.0f, 10.0f, 1.0f), *filter, at5);
    ASSERT_EQ(at5.count, 25);

    const auto r = request(w, 1, 800, 5, 2.0f, 10.0f, 1.0f);
    peaks::AutomaticPeakChannels result;
    peaks::find_peaks_automatically(r, *filter, result);
    EXPECT_EQ(result.low, 1);
    EXPECT_EQ(result.high, 800);
    std::vector<int> expected;
    for (int i = 0; i < 25; ++i) {
        if (i % 5 != 1 && i % 5 != 3) expected.push_back(20 + 30 * i + 1);  // symmetric peak at c: c + 1
    }
    EXPECT_EQ(channels(result), expected);
    EXPECT_EQ(r.sensitivity, 5);
}

TEST(FindPeaksAutomatically, KeepsTheFirstEighteenWhenSensitivityOneFindsMore) {
    const auto w = twenty_five_peaks(20000, [](int) { return false; });
    auto filter = std::make_unique<peaks::SearchFilter>();
    peaks::AutomaticPeakChannels result;
    peaks::find_peaks_automatically(request(w, 1, 800, 6, 2.0f, 10.0f, 1.0f), *filter, result);
    ASSERT_EQ(result.peak_count, 18);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(result.channel[static_cast<std::size_t>(i)], 20 + 30 * i + 1) << i;
}

// 25 clear peaks that a lower sensitivity misses all at once: the first 18 of
// the last search that found them stand, not an empty list.
TEST(FindPeaksAutomatically, KeepsTheFirstEighteenWhenALowerSensitivityFindsNone) {
    struct Case {
        std::int32_t height;
        int sensitivity_finding_none;
    };
    for (const Case& c : {Case{800, 2}, Case{2000, 1}}) {
        const auto w = twenty_five_peaks(c.height, [](int) { return false; });
        auto filter = std::make_unique<peaks::SearchFilter>();
        for (int s = 5; s >= 1; --s) {
            peaks::PeakPositions found;
            peaks::search_peaks(request(w, 1, 800, s, 2.0f, 10.0f, 1.0f), *filter, found);
            ASSERT_EQ(found.count, s > c.sensitivity_finding_none ? 25 : 0) << "height " << c.height << " at " << s;
        }
        peaks::AutomaticPeakChannels result;
        peaks::find_peaks_automatically(request(w, 1, 800, 5, 2.0f, 10.0f, 1.0f), *filter, result);
        std::vector<int> expected;
        for (int i = 0; i < 18; ++i) expected.push_back(20 + 30 * i + 1);
        EXPECT_EQ(channels(result), expected) << "height " << c.height;
    }
}

TEST(FindPeaksAutomatically, NothingFoundGivesNoChannels) {
    const auto w = flat(800, 400);
    auto filter = std::make_unique<peaks::SearchFilter>();
    peaks::AutomaticPeakChannels result;
    result.peak_count = 5;
    peaks::find_peaks_automatically(request(w, 100, 700, 5, 2.0f, 10.0f, 1.0f), *filter, result);
    EXPECT_EQ(result.peak_count, 0);
    EXPECT_EQ(result.low, 100);
    EXPECT_EQ(result.high, 700);
}

}  // namespace
