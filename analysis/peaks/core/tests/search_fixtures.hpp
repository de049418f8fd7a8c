#pragma once
// Small spectra for the peak search tests: flat levels with peaks set by hand
// or drawn as Gaussians.
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/peaks/core/peak_search.hpp"

namespace search_test {

// Channel x at index x - 1.
inline std::vector<std::int32_t> flat(int channels, std::int32_t level) {
    return std::vector<std::int32_t>(static_cast<std::size_t>(channels), level);
}

inline void set(std::vector<std::int32_t>& counts, int channel, std::int32_t value) {
    counts.at(static_cast<std::size_t>(channel - 1)) = value;
}

// Adds a Gaussian of the given area and FWHM (channels), centred on `centre`
// in the channel numbering where channel x covers x - 0.5 .. x + 0.5.
inline void add_gaussian(std::vector<std::int32_t>& counts, double centre, double fwhm, double area) {
    const double sigma = fwhm / 2.354820045;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        const double lo = (x - 0.5 - centre) / (sigma * std::sqrt(2.0));
        const double hi = (x + 0.5 - centre) / (sigma * std::sqrt(2.0));
        counts[i] += static_cast<std::int32_t>(std::lround(area * 0.5 * (std::erf(hi) - std::erf(lo))));
    }
}

inline peaks::PeakSearchRequest request(const std::vector<std::int32_t>& counts, int low, int high,
                                        int sensitivity, float fwhm, float a, float b, float c = 0.0f) {
    return {.counts = counts, .low = low, .high = high, .sensitivity = sensitivity, .reference_fwhm = fwhm,
            .a = a, .b = b, .c = c};
}

inline std::vector<double> channels_of(const peaks::PeakPositions& found) {
    std::vector<double> out;
    for (int i = 0; i < found.count; ++i) out.push_back(found.tenths[static_cast<std::size_t>(i)] / 10.0);
    return out;
}

}  // namespace search_test
