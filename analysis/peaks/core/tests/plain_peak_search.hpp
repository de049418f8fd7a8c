/*
 * Sums the counts into bins wide enough for the expected peak width, turns them into second
 * differences scaled by counting noise, and walks those for negative dips flanked by positive
 * lobes. Each dip that is wide enough and stands far enough above its background becomes a
 * centroid in tenths of a channel. The caller's Filter carries the bins and differences from step
 * to step and keeps them afterwards. Bins are numbered from r.low, so positions are mapped back to
 * channels at the end.
 */
#pragma once
// The peak search written plainly, one channel after another: the filter with
// its 16-bit saturations taken in double precision, and the walk that works
// out each channel's energy and width before it looks at the filter. The
// search of the core must find exactly what this finds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/peaks/core/peak_search.hpp"

namespace plain_search {

inline std::int16_t saturate16(double value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// Indexed by position from 1, so element 0 is spare and 0 can mean "no lobe" in the search. Only
// low..high belongs to the latest search; the rest keeps older values.
struct Filter {
    int low = 0, high = 0, rebin = 1;
    std::vector<std::int32_t> w = std::vector<std::int32_t>(peaks::kSearchChannels + 1);
    std::vector<std::int16_t> s = std::vector<std::int16_t>(peaks::kSearchChannels + 1);
};

// Second differences of f.w[low..high] into f.s.
inline void filter(Filter& f) {
    std::vector<std::int16_t> d(peaks::kSearchChannels + 1);
    for (int x = f.low; x < f.high; ++x) {
        const std::int32_t m = std::max(f.w[x], f.w[x + 1]);
        // The larger neighbour sets the noise, with a floor of 3 for 10 counts or fewer. A step
        // from 400 to 600 is 200 / 24.49 + 0.5 = 8.66, cut to 8; the same step down gives -7.
        const float sigma = m > 10 ? std::sqrt(static_cast<float>(m)) : 3.0f;
        const float step = static_cast<float>(static_cast<double>(f.w[x + 1]) - static_cast<double>(f.w[x])) / sigma + 0.5f;
        d[x] = saturate16(std::trunc(static_cast<double>(step)));
    }
    // The last position has no right neighbour, so its step is copied, which makes the last two
    // second differences 0. This needs high > low, which search checks first.
    d[f.high] = d[f.high - 1];
    for (int x = f.low; x < f.high; ++x) f.s[x] = saturate16(static_cast<double>(d[x + 1]) - d[x]);
    f.s[f.high] = f.s[f.high - 1];
}

// Positions in tenths of a channel; f keeps the filter of the search.
inline std::vector<std::uint16_t> search(const peaks::PeakSearchRequest& r, Filter& f) {
    std::vector<std::uint16_t> found;
    const long long size = static_cast<long long>(r.counts.size());
    if (!(r.low >= 1 && r.high - r.low >= 1 && r.high <= size && r.high <= peaks::kSearchChannels && r.b > 0.0f &&
          std::isfinite(r.a) && std::isfinite(r.b) && std::isfinite(r.c) && std::isfinite(r.reference_fwhm)))
        return found;
    // Clamped before the conversion, because a float beyond the range of int has no defined
    // result.
    int nf = static_cast<int>(std::clamp(static_cast<double>(r.reference_fwhm / r.b), -1.0e6, 1.0e6));
    const int k = std::clamp(6 - r.sensitivity, 0, 5);
    constexpr std::array<int, 6> factors = {0, 1, 3, 20, 60, 200};
    const float threshold_factor = static_cast<float>(factors[static_cast<std::size_t>(k)]);
    // 1 for k up to 3, 2 for k = 4 and 3 for k = 5.
    const int dip = k / 5 + k / 4 + 1;
    f.rebin = 1;
    if (nf > 5) {
        f.rebin = nf / 3;
        nf /= f.rebin;
    }
    f.low = r.low;
    // Only whole bins count: 800 channels from 1 in bins of 3 give 266 bins, and the last two
    // channels are left out.
    f.high = r.low + (r.high - r.low + 1) / f.rebin - 1;
    for (int p = f.low; p <= f.high; ++p) {
        long long sum = 0;
        const int first = r.low + (p - r.low) * f.rebin;
        for (int ch = first; ch < first + f.rebin; ++ch) sum += r.counts[static_cast<std::size_t>(ch - 1)];
        f.w[p] = static_cast<std::int32_t>(std::clamp<long long>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max()));
    }
    if (f.high - f.low < 1) return found;
    filter(f);

    // rl can be as large as f.high, so reads at rl + 1 and rl + 2 fall back to the last bin.
    auto w = [&f](int p) { return f.w[std::min(p, f.high)]; };
    const float rb = static_cast<float>(f.rebin);
    const float b1 = r.b * rb, c1 = r.c * rb * rb;
    const float low = static_cast<float>(r.low);
    const float e0 = r.a + r.b * low + r.c * low * low;
    const float scintillator_norm = 0.5f * std::pow(662.0f, 0.6784f) + 4.6f;
    int right_lobe = 0;
    for (int x = f.low; x <= f.high; ++x) {
        if (x <= right_lobe) continue;
        const float dx = static_cast<float>(x - f.low);
        const float e = e0 + b1 * dx + c1 * dx * dx;
        if (!(e >= 1.0f) || !std::isfinite(e)) continue;
        const float width = r.reference_fwhm < 20.0f
                                ? (0.32f * e / 1332.5f + 0.68f) * r.reference_fwhm / b1 * 1.4f
                                : static_cast<float>(nf) * (0.5f * std::pow(e, 0.6784f) + 4.6f) / scintillator_norm * 1.4f;
        // A width below 1 gives n = 0 and no reach, so no lobe is found and x is passed over.
        const int n = static_cast<int>(std::clamp(width, 0.0f, static_cast<float>(peaks::kSearchChannels)));
        const int reach = 4 * n;
        if (f.s[x] > -dip) continue;
        int rl = 0;
        for (int y = x + 1; y <= std::min(x + reach, f.high) && rl == 0; ++y)
            if (f.s[y] > 0) rl = y;
        if (rl == 0) continue;
        // Set before the remaining tests, so a rejected dip is not tried again from its next
        // position.
        right_lobe = rl;
        int ll = 0;
        for (int y = x - 1; y >= std::max(x - reach, f.low) && ll == 0; --y)
            if (f.s[y] > 0) ll = y;
        if (ll == 0 || rl - ll < n) continue;
        float gross = 0.0f;
        // s[y] is centred on y + 1, hence the shift by one; the range holds rl - ll + 1 bins, as
        // many as bg covers.
        for (int y = ll + 1; y <= rl + 1; ++y) gross += static_cast<float>(w(y));
        const long long base = (static_cast<long long>(w(ll)) + w(rl + 2)) / 2;
        const float bg = static_cast<float>(base) * static_cast<float>(rl - ll + 1);
        const float threshold = bg != 0.0f ? threshold_factor * std::sqrt(std::fabs(bg)) : 1.0f;
        if (gross - bg < threshold) continue;
        float sum_s = 0.0f, moment = 0.0f;
        for (int y = ll + 1; y <= rl - 1; ++y) {
            sum_s += static_cast<float>(f.s[y]);
            moment += static_cast<float>(static_cast<std::int32_t>(f.s[y]) * (y - ll));
        }
        if (sum_s == 0.0f) continue;
        // For 600, 800, 600 at channels 19 to 21 on a flat 400, s is 8, -1, -13, -1, 7 from 17 on:
        // 17 + 30 / 15 + 1 = 20.0.
        const float tenths = std::trunc((static_cast<float>(ll) + moment / sum_s + 1.0f) * 10.0f + 0.5f);
        if (static_cast<int>(found.size()) == peaks::PeakPositions::kCapacity) break;
        found.push_back(static_cast<std::uint16_t>(std::clamp(tenths, 0.0f, 65535.0f)));
    }
    if (f.rebin > 1) {
        for (std::uint16_t& p : found) {
            // Moves to the middle of the bin: with low 1 and rebin 3, bin 2 (20 tenths) covers
            // channels 4 to 6 and becomes 50.
            const long long mapped = (p - 10LL * r.low) * f.rebin + 10LL * r.low + 5LL * (f.rebin - 1);
            p = static_cast<std::uint16_t>(std::clamp(mapped, 0LL, 65535LL));
        }
    }
    return found;
}

}  // namespace plain_search
