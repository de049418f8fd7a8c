#pragma once
// Spectra made from an independent statement of the peak shape: Gaussians of
// the given FWHM with an optional low-side tail (2 % of the height, a Gaussian
// one width below the centroid that turns exponential beyond it), on a
// polynomial background, rounded to whole counts.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace synthetic {

inline constexpr int kChannels = 4096;  // channel ch at index ch - 1

struct Peak {
    double height, channel, fwhm;
};

inline double width_of(double fwhm) { return fwhm / (2.0 * std::sqrt(std::log(2.0))); }

inline double peak_value(const Peak& p, double x, bool tail) {
    const double w = width_of(p.fwhm);
    const double u = (x - p.channel) / w;
    double value = std::exp(-u * u);
    if (tail) {
        const double below = (p.channel - w - x) / w;  // widths below c - w
        value += 0.02 * (below > 0 ? std::exp(-below) : std::exp(-below * below));
    }
    return p.height * value;
}

// Background a + b x.
struct Line {
    double a = 0.0, b = 0.0;
    double at(double x) const { return a + b * x; }
};

inline double expected_counts(double x, const Line& bg, const std::vector<Peak>& peaks, bool tail) {
    double v = bg.at(x);
    for (const Peak& p : peaks) v += peak_value(p, x, tail);
    return v;
}

inline std::vector<std::int32_t> make_spectrum(const Line& bg, const std::vector<Peak>& peaks, bool tail) {
    std::vector<std::int32_t> counts(kChannels);
    for (int ch = 1; ch <= kChannels; ++ch)
        counts[ch - 1] = static_cast<std::int32_t>(std::lround(expected_counts(ch, bg, peaks, tail)));
    return counts;
}

inline std::vector<std::int32_t> make_poisson_spectrum(const Line& bg, const std::vector<Peak>& peaks, bool tail,
                                                       unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::int32_t> counts(kChannels);
    for (int ch = 1; ch <= kChannels; ++ch) {
        std::poisson_distribution<std::int32_t> poisson(expected_counts(ch, bg, peaks, tail));
        counts[ch - 1] = poisson(random);
    }
    return counts;
}

}  // namespace synthetic
