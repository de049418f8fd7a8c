/*
 * Turns spectrum and channel into one flat index, and copies channel windows into the work
 * spectrum.
 */
#include "analysis/state/spectrum_records.hpp"

#include <algorithm>

namespace state {

std::size_t SpectrumCounts::offset(int spectrum, int channel) {
    check_one_based(spectrum, kSpectrumCount);
    check_one_based(channel, kChannelCount);
    return static_cast<std::size_t>(kSpectrumCount * (channel - 1) + (spectrum - 1));
}

// Work channels outside the window keep what they held before.
void load_work_window(SpectrumRecords& spectra, int spectrum, int low, int high) {
    const int last = std::min(high, kChannelCount);
    for (int ch = std::max(low, 1); ch <= last; ++ch) spectra.work.counts[ch] = spectra.counts.at(spectrum, ch);
}

}  // namespace state
