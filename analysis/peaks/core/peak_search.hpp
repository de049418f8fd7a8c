#pragma once
// The automatic peak search: a smoothed second-difference filter over one
// channel window, a lobe search on both sides of every dip and a significance
// test against the local baseline. Counts in, positions out; the filter values
// and the rebinned counts live in the search's own scratch storage, so nothing
// else shares (or is overwritten by) them.
#include <array>
#include <cstdint>
#include <span>

namespace peaks {

inline constexpr int kSearchChannels = 4096;

// Positions of the peaks found, ascending, in tenths of a channel of the
// spectrum (unsigned: channel 4096 is 40960). Each peak holds its dip and both
// lobes, so at most half the channels can be peaks.
struct PeakPositions {
    static constexpr int kCapacity = kSearchChannels / 2;
    int count = 0;
    std::array<std::uint16_t, kCapacity> tenths{};
};

struct PeakSearchRequest {
    // Counts of the spectrum, channel x at index x - 1; only low..high are read.
    std::span<const std::int32_t> counts;
    int low = 1, high = 1;       // the window, 1 <= low, high <= counts.size()
    int sensitivity = 5;         // 1..6, higher finds more (outside: clamped)
    float reference_fwhm = 0.0f; // keV; below 20 a germanium FWHM at 1332.5 keV, else a scintillator's at 662 keV
    float a = 0.0f, b = 0.0f, c = 0.0f;  // E = a + b x + c x^2 keV
};

// What the filter stage leaves, by (possibly rebinned) position low..high.
struct SearchFilter {
    int low = 0, high = 0;       // high: the last rebinned position
    int rebin = 1;               // channels summed into one position
    std::array<std::int32_t, kSearchChannels + 1> counts{};  // by position; rebinned sums
    std::array<std::int16_t, kSearchChannels + 1> second{};  // S by position
};

// First and second differences of counts[low..high] (by position) into
// filter.second; saturated to 16 bits. Exposed for the tests of the filter.
void compute_second_differences(SearchFilter& filter);

// Peaks of the window. A window of one channel, B <= 0, a non-finite input or
// a window outside the counts finds no peaks. `filter` is scratch storage the
// caller may read afterwards (the filter values of the last search).
void search_peaks(const PeakSearchRequest& request, SearchFilter& filter, PeakPositions& found);

// The automatic fit's peak channels: the window and up to 18 peak channels.
struct AutomaticPeakChannels {
    static constexpr int kMaxPeaks = 18;
    int low = 0, high = 0;
    int peak_count = 0;
    std::array<std::int16_t, kMaxPeaks> channel{};  // rounded channel plus one
};

// Searches request's window with its sensitivity, then with lower and lower
// sensitivity while more than 18 peaks are found; keeps the first 18 when even
// sensitivity 1 finds more, and those of the last search that found more when
// the next lower one finds none.
void find_peaks_automatically(const PeakSearchRequest& request, SearchFilter& filter,
                              AutomaticPeakChannels& result);

}  // namespace peaks
