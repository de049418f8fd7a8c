// The search finds, position for position, what the plain channel-by-channel
// walk finds, and leaves the same filter values, on noisy spectra of many
// kinds: germanium and scintillator widths (rebinned or not), curved
// calibrations, every sensitivity, windows anywhere, and counts large or
// negative enough to saturate the 16-bit filter.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/peaks/core/tests/plain_peak_search.hpp"
#include "analysis/peaks/core/tests/search_fixtures.hpp"

namespace {

// One family of spectra. The width and calibration (fwhm, a, b, c) go into the search request,
// while the remaining fields only shape the drawn counts, so the drawn peaks need not match the
// requested width exactly: the scintillator asks for 48 / 0.75 = 64 channels and draws about 60.
struct Kind {
    std::string name;
    float fwhm, a, b, c;
    double peak_fwhm_channels;  // of the drawn lines
    double level, height_scale;
    bool extremes = false;  // huge and negative counts
};

// Builds one spectrum in layers: Poisson noise on a falling background, then 40 peaks, then the
// extremes where asked for. Every step draws from the caller's generator, so an added or reordered
// draw changes all later spectra and windows too.
std::vector<std::int32_t> draw(const Kind& kind, std::mt19937& random) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<std::int32_t> counts(peaks::kSearchChannels);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The mean falls from 1.2 x level at the first channel towards 0.2 x level.
        const double mean = kind.level * (0.2 + std::exp(-static_cast<double>(i) / 900.0));
        counts[i] = std::poisson_distribution<std::int32_t>(mean)(random);
    }
    for (int k = 0; k < 40; ++k) {
        // Widths spread from 0.7 to 1.3 times the kind's own, and the size passed below spans
        // three decades.
        const double fwhm = kind.peak_fwhm_channels * (0.7 + 0.6 * u(random));
        search_test::add_gaussian(counts, 20.0 + 4050.0 * u(random), fwhm,
                                  kind.height_scale * fwhm * std::pow(10.0, 3.0 * u(random)));
    }
    if (kind.extremes) {
        // Runs near the top of the 32-bit range, where a difference taken in
        // 32-bit reals would lose the low bits.
        for (int run = 0; run < 2; ++run) {
            // Leaving 600 channels free keeps the 500-channel run inside the counts.
            const auto start = static_cast<std::size_t>(u(random) * (counts.size() - 600));
            for (std::size_t i = start; i < start + 500; ++i)
                counts[i] = 2000000000 + static_cast<std::int32_t>(600000.0 * (u(random) - 0.5));
        }
        // Single channels are overwritten, about half just below the 32-bit maximum and half
        // anywhere from 0 down to near the minimum; the factors stop short of the limits so that
        // the conversions cannot overflow.
        for (int k = 0; k < 60; ++k) {
            const auto i = static_cast<std::size_t>(u(random) * (counts.size() - 1));
            counts[i] = u(random) < 0.5 ? 2147483000 - static_cast<std::int32_t>(1000 * u(random))
                                        : -static_cast<std::int32_t>(2147483000 * u(random));
        }
    }
    return counts;
}

}  // namespace

TEST(PeakSearchAgainstPlainWalk, SameFilterAndPositionsOnVariedSpectra) {
    const std::vector<Kind> kinds = {
        {"germanium 0.5 keV", 2.0f, 0.0f, 0.5f, 0.0f, 4.0, 400.0, 1.0},
        {"germanium curved", 1.8f, -3.0f, 0.37f, 2.0e-6f, 5.0, 80.0, 1.0},
        {"germanium rebinned", 2.3f, 1.0f, 0.12f, 0.0f, 19.0, 200.0, 1.0},
        {"germanium sparse", 2.1f, 0.0f, 0.7f, -1.0e-5f, 3.0, 2.0, 0.05},
        {"scintillator", 48.0f, 5.0f, 0.75f, 0.0f, 60.0, 900.0, 1.0},
        {"scintillator fine", 45.0f, 0.0f, 9.0f, 0.0f, 5.0, 50.0, 1.0},
        {"saturating", 2.0f, 0.0f, 0.5f, 0.0f, 4.0, 4.0e6, 30.0, true},
    };
    // The fixed seed repeats the same spectra and windows from run to run, which the minimum
    // totals at the end rely on.
    std::mt19937 random(4096);
    std::uniform_int_distribution<int> channel(1, peaks::kSearchChannels);
    // Both filters and the position list are reused for all searches, so values left from an
    // earlier window would show up as a mismatch.
    auto filter = std::make_unique<peaks::SearchFilter>();
    auto plain = std::make_unique<plain_search::Filter>();
    peaks::PeakPositions found;
    int compared = 0, positions = 0;
    for (const Kind& kind : kinds) {
        for (int spectrum = 0; spectrum < 3; ++spectrum) {
            const auto counts = draw(kind, random);
            for (int window = 0; window < 6; ++window) {
                int low = 1, high = peaks::kSearchChannels;
                // Window 0 is the whole spectrum; the others are random and may shrink to a single
                // channel.
                if (window > 0) {
                    low = channel(random);
                    high = channel(random);
                    if (low > high) std::swap(low, high);
                }
                // 0 and 7 lie just outside the 1 to 6 that the hand-made spectra use; both
                // searches must treat them alike.
                for (int sensitivity = 0; sensitivity <= 7; ++sensitivity) {
                    SCOPED_TRACE(kind.name + " spectrum " + std::to_string(spectrum) + " window " +
                                 std::to_string(low) + ".." + std::to_string(high) + " sensitivity " +
                                 std::to_string(sensitivity));
                    const auto request =
                        search_test::request(counts, low, high, sensitivity, kind.fwhm, kind.a, kind.b, kind.c);
                    peaks::search_peaks(request, *filter, found);
                    const std::vector<std::uint16_t> expected = plain_search::search(request, *plain);
                    ASSERT_EQ(found.count, static_cast<int>(expected.size()));
                    for (int i = 0; i < found.count; ++i)
                        ASSERT_EQ(found.tenths[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << i;
                    positions += found.count;
                    // A one-channel window is compared by its positions alone.
                    if (high - low < 1) continue;
                    ASSERT_EQ(filter->rebin, plain->rebin);
                    ASSERT_EQ(filter->high, plain->high);
                    for (int p = filter->low; p <= filter->high; ++p)
                        ASSERT_EQ(filter->counts[static_cast<std::size_t>(p)], plain->w[static_cast<std::size_t>(p)]) << p;
                    // Rebinning can leave a single bin: 7 channels in bins of 5 make one full bin,
                    // so high equals low.
                    if (filter->high - filter->low < 1) continue;  // too few bins to filter
                    for (int p = filter->low; p <= filter->high; ++p)
                        ASSERT_EQ(filter->second[static_cast<std::size_t>(p)], plain->s[static_cast<std::size_t>(p)]) << p;
                    ++compared;
                }
            }
        }
    }
    // There are 7 x 3 x 6 x 8 = 1008 searches, and a window too short to filter costs 8 of them,
    // so at most 13 such windows are tolerated.
    EXPECT_GT(compared, 900);
    EXPECT_GT(positions, 5000) << "the spectra hold peaks to find";
}
