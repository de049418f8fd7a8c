#include "analysis/tools/peaks/peak_search.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/state/records.hpp"

using namespace state;

namespace {

// One search's storage, on the heap for one call: the spectrum's counts side
// by side (the shared table interleaves the six; only the window's channels
// are copied, and the search reads no others) and the filter's scratch.
struct SearchScratch {
    std::array<std::int32_t, kChannelCount> channels;
    peaks::SearchFilter filter;
};

// The request over the spectrum's counts, copied into the scratch storage.
peaks::PeakSearchRequest request_for(const SpectrumCounts& counts, SearchScratch& scratch, std::int32_t spectrum,
                                     peaks::PeakSearchRequest request) {
    if (spectrum < 1 || spectrum > kSpectrumCount) return {};  // an empty request finds nothing
    const int last = std::clamp(request.high, 1, kChannelCount);
    for (int ch = std::max(request.low, 1); ch <= last; ++ch) {
        scratch.channels[static_cast<std::size_t>(ch - 1)] = counts.at(spectrum, ch);
    }
    request.counts = scratch.channels;
    return request;
}

}  // namespace

namespace peaks {

void search_peaks(const Records& records, std::int16_t low, std::int16_t high, std::int16_t sensitivity,
                  std::int32_t spectrum, const specfiles::Calibration& cal, float reference_fwhm, PeakList& peaks) {
    const auto scratch = std::make_unique_for_overwrite<SearchScratch>();
    PeakPositions found;
    search_peaks(request_for(records.spectra.counts, *scratch, spectrum,
                             {.counts = {}, .low = low, .high = high, .sensitivity = sensitivity,
                              .reference_fwhm = reference_fwhm, .a = cal.a, .b = cal.b, .c = cal.c}),
                 scratch->filter, found);
    peaks.set_count(0);
    for (int i = 0; i < found.count && peaks.append(found.tenths[static_cast<std::size_t>(i)]); ++i) {
    }
}

void find_peaks_automatically(const Records& records, std::span<std::int16_t> list, std::int32_t& count,
                              std::int32_t spectrum, float a, float b, float c, float reference_fwhm) {
    count = std::min<std::int32_t>(2, static_cast<std::int32_t>(list.size()));
    if (list.size() < 2) return;
    const auto scratch = std::make_unique_for_overwrite<SearchScratch>();
    AutomaticPeakChannels result;
    find_peaks_automatically(request_for(records.spectra.counts, *scratch, spectrum,
                                         {.counts = {}, .low = list[0], .high = list[1],
                                          .sensitivity = records.display.spinners.value[spinner_pf],
                                          .reference_fwhm = reference_fwhm, .a = a, .b = b, .c = c}),
                             scratch->filter, result);
    for (int i = 0; i < result.peak_count && count < static_cast<std::int32_t>(list.size()); ++i) {
        list[static_cast<std::size_t>(count++)] = result.channel[static_cast<std::size_t>(i)];
    }
}

}  // namespace peaks
