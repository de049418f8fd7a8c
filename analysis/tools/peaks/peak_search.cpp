#include "analysis/tools/peaks/peak_search.hpp"

#include <algorithm>
#include <array>

#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/state/records.hpp"

using namespace state;

namespace {

// One spectrum's counts side by side (the shared table interleaves the six),
// and the filter's scratch: kept off the stack, used by one search at a time.
std::array<std::int32_t, kChannelCount> spectrum_channels;
peaks::SearchFilter search_filter;

peaks::PeakSearchRequest request_for(const SpectrumCounts& counts, int low, int high, int sensitivity,
                                     std::int32_t spectrum, const specfiles::Calibration& cal, float reference_fwhm) {
    if (spectrum < 1 || spectrum > kSpectrumCount) return {};  // an empty request finds nothing
    const int last = std::clamp(high, 1, kChannelCount);
    for (int ch = std::max(low, 1); ch <= last; ++ch) {
        spectrum_channels[static_cast<std::size_t>(ch - 1)] = counts.at(spectrum, ch);
    }
    return {.counts = spectrum_channels, .low = low, .high = high, .sensitivity = sensitivity,
            .reference_fwhm = reference_fwhm, .a = cal.a, .b = cal.b, .c = cal.c};
}

}  // namespace

namespace peaks {

void search_peaks(const Records& records, std::int16_t low, std::int16_t high, std::int16_t sensitivity,
                  std::int32_t spectrum, const specfiles::Calibration& cal, float reference_fwhm, PeakList& peaks) {
    static PeakPositions found;
    search_peaks(request_for(records.spectra.counts, low, high, sensitivity, spectrum, cal, reference_fwhm),
                 search_filter, found);
    peaks.set_count(0);
    for (int i = 0; i < found.count && peaks.append(found.tenths[static_cast<std::size_t>(i)]); ++i) {
    }
}

void find_peaks_automatically(const Records& records, std::span<std::int16_t> list, std::int32_t& count,
                              std::int32_t spectrum, float a, float b, float c, float reference_fwhm) {
    count = std::min<std::int32_t>(2, static_cast<std::int32_t>(list.size()));
    if (list.size() < 2) return;
    AutomaticPeakChannels result;
    find_peaks_automatically(
        request_for(records.spectra.counts, list[0], list[1], spinner_values.value[spinner_pf], spectrum, {a, b, c},
                    reference_fwhm),
        search_filter, result);
    for (int i = 0; i < result.peak_count && count < static_cast<std::int32_t>(list.size()); ++i) {
        list[static_cast<std::size_t>(count++)] = result.channel[static_cast<std::size_t>(i)];
    }
}

}  // namespace peaks
