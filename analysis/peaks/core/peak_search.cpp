#include "analysis/peaks/core/peak_search.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace peaks {

namespace {

// By k = 6 - sensitivity: the threshold factor on sqrt(background).
constexpr std::array<std::int16_t, 6> kThresholdFactor = {0, 1, 3, 20, 60, 200};

bool finite(float v) { return std::isfinite(v); }

bool usable(const PeakSearchRequest& r) {
    const long long size = static_cast<long long>(r.counts.size());
    return r.low >= 1 && r.high - r.low >= 1 && r.high <= size && r.high <= kSearchChannels && r.b > 0.0f &&
           finite(r.a) && finite(r.b) && finite(r.c) && finite(r.reference_fwhm);
}

// FWHM in channels, kept in int range however small B is. The quotient is
// taken in 32 bits: 2.1 / 0.35 is then 6, as typed, not 5.99999990.
int fwhm_channels(float fwhm, float b) {
    const double nf = static_cast<double>(fwhm / b);
    return static_cast<int>(std::clamp(nf, -1.0e6, 1.0e6));
}

// Sums bins of `rebin` channels into positions low, low + 1, ...; an
// incomplete last bin is dropped. Only the window's channels are read.
void fill_positions(const PeakSearchRequest& r, SearchFilter& f) {
    f.low = r.low;
    f.high = r.low + (r.high - r.low + 1) / f.rebin - 1;
    if (f.rebin == 1) {
        std::copy(r.counts.begin() + (f.low - 1), r.counts.begin() + f.high, f.counts.begin() + f.low);
        return;
    }
    for (int p = f.low; p <= f.high; ++p) {
        long long sum = 0;
        const int first = r.low + (p - r.low) * f.rebin;
        for (int ch = first; ch < first + f.rebin; ++ch) sum += r.counts[static_cast<std::size_t>(ch - 1)];
        f.counts[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(
            std::clamp<long long>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
}

struct Scan {
    const SearchFilter& f;
    // A filter reused after a longer search still holds old counts past high, and the scan asks
    // for up to rl + 2, so the index is held at high.
    std::int32_t w(int p) const { return f.counts[static_cast<std::size_t>(std::min(p, f.high))]; }  // stops at the window
    std::int16_t s(int p) const { return f.second[static_cast<std::size_t>(p)]; }
};

}  // namespace

void compute_second_differences(SearchFilter& f) {
    // In passes of plain arithmetic without branches, so that they run on
    // several channels at once: the step is finite (sigma >= 3), and holding it
    // inside the 16-bit range before truncating equals truncating, then holding.
    std::array<float, kSearchChannels + 1> sigma;
    for (int x = f.low; x < f.high; ++x) {
        const std::int32_t w0 = f.counts[static_cast<std::size_t>(x)], w1 = f.counts[static_cast<std::size_t>(x + 1)];
        const std::int32_t m = w0 > w1 ? w0 : w1;
        const std::int32_t over = -static_cast<std::int32_t>(m > 10);  // all bits when above 10
        sigma[static_cast<std::size_t>(x)] = std::sqrt(static_cast<float>((m & over) | (9 & ~over)));  // 3 at or below 10
    }
    std::array<std::int16_t, kSearchChannels + 1> d;
    for (int x = f.low; x < f.high; ++x) {
        const double w0 = f.counts[static_cast<std::size_t>(x)];
        const double w1 = f.counts[static_cast<std::size_t>(x + 1)];
        const float rise = static_cast<float>(w1 - w0);
        const float step = std::min(std::max(rise / sigma[static_cast<std::size_t>(x)] + 0.5f, -32768.0f), 32767.0f);
        d[static_cast<std::size_t>(x)] = static_cast<std::int16_t>(static_cast<std::int32_t>(step));
    }
    d[static_cast<std::size_t>(f.high)] = d[static_cast<std::size_t>(f.high - 1)];
    for (int x = f.low; x < f.high; ++x) {
        const std::int32_t s = static_cast<std::int32_t>(d[static_cast<std::size_t>(x + 1)]) - d[static_cast<std::size_t>(x)];
        f.second[static_cast<std::size_t>(x)] = static_cast<std::int16_t>(std::clamp(s, -32768, 32767));
    }
    f.second[static_cast<std::size_t>(f.high)] = f.second[static_cast<std::size_t>(f.high - 1)];
}

void search_peaks(const PeakSearchRequest& r, SearchFilter& f, PeakPositions& found) {
    found.count = 0;
    if (!usable(r)) return;
    int nf = fwhm_channels(r.reference_fwhm, r.b);
    const int k = std::clamp(6 - r.sensitivity, 0, 5);
    const float threshold_factor = kThresholdFactor[static_cast<std::size_t>(k)];
    const int dip = k / 5 + k / 4 + 1;

    f.rebin = 1;
    if (nf > 5) {
        f.rebin = nf / 3;
        nf /= f.rebin;
    }
    fill_positions(r, f);
    if (f.high - f.low < 1) return;
    compute_second_differences(f);

    const float rb = static_cast<float>(f.rebin);
    const float b1 = r.b * rb, c1 = r.c * rb * rb;
    const float low = static_cast<float>(r.low);
    const float e0 = r.a + r.b * low + r.c * low * low;
    const float scintillator_norm = 0.5f * std::pow(662.0f, 0.6784f) + 4.6f;
    const Scan scan{f};
    int right_lobe = 0;
    for (int x = f.low; x <= f.high; ++x) {
        // Only a dip can start a peak; the width there is worked out after.
        if (x <= right_lobe || scan.s(x) > -dip) continue;
        const float dx = static_cast<float>(x - f.low);
        const float e = e0 + b1 * dx + c1 * dx * dx;
        // Beyond the largest real there is no width in channels to be had.
        if (!(e >= 1.0f) || !std::isfinite(e)) continue;
        const float width = r.reference_fwhm < 20.0f
                                ? (0.32f * e / 1332.5f + 0.68f) * r.reference_fwhm / b1 * 1.4f
                                : static_cast<float>(nf) * (0.5f * std::pow(e, 0.6784f) + 4.6f) / scintillator_norm * 1.4f;
        const int n = static_cast<int>(std::clamp(width, 0.0f, static_cast<float>(kSearchChannels)));
        const int reach = 4 * n;

        int rl = 0;
        for (int y = x + 1; y <= std::min(x + reach, f.high) && rl == 0; ++y) {
            if (scan.s(y) > 0) rl = y;
        }
        if (rl == 0) continue;
        right_lobe = rl;
        int ll = 0;
        for (int y = x - 1; y >= std::max(x - reach, f.low) && ll == 0; --y) {
            if (scan.s(y) > 0) ll = y;
        }
        if (ll == 0 || rl - ll < n) continue;

        float gross = 0.0f;
        for (int y = ll + 1; y <= rl + 1; ++y) gross += static_cast<float>(scan.w(y));
        const long long base = (static_cast<long long>(scan.w(ll)) + scan.w(rl + 2)) / 2;
        const float bg = static_cast<float>(base) * static_cast<float>(rl - ll + 1);
        const float threshold = bg != 0.0f ? threshold_factor * std::sqrt(std::fabs(bg)) : 1.0f;
        if (gross - bg < threshold) continue;

        float sum_s = 0.0f, moment = 0.0f;
        for (int y = ll + 1; y <= rl - 1; ++y) {
            sum_s += static_cast<float>(scan.s(y));
            moment += static_cast<float>(static_cast<std::int32_t>(scan.s(y)) * (y - ll));
        }
        if (sum_s == 0.0f) continue;
        const float centre = moment / sum_s;
        // In 32 bits like the sums: c = 23/20 gives (18 + c + 1)*10 + 0.5 = 202.0, not 201.99999.
        const float tenths = std::trunc((static_cast<float>(ll) + centre + 1.0f) * 10.0f + 0.5f);
        if (found.count == PeakPositions::kCapacity) break;
        found.tenths[static_cast<std::size_t>(found.count++)] =
            static_cast<std::uint16_t>(std::clamp(tenths, 0.0f, 65535.0f));
    }

    if (f.rebin > 1) {
        // A rebinned position counts whole bins from the window's start; it is
        // taken at the bin's centre, (r - 1)/2 channels past its first channel,
        // where simulated scintillator lines put it (the first channel lies
        // that far low).
        const long long centre = 5LL * (f.rebin - 1);
        for (int i = 0; i < found.count; ++i) {
            const long long p = found.tenths[static_cast<std::size_t>(i)];
            const long long mapped = (p - 10LL * r.low) * f.rebin + 10LL * r.low + centre;
            found.tenths[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::clamp(mapped, 0LL, 65535LL));
        }
    }
}

void find_peaks_automatically(const PeakSearchRequest& request, SearchFilter& filter,
                              AutomaticPeakChannels& result) {
    result = AutomaticPeakChannels{};
    result.low = request.low;
    result.high = request.high;
    constexpr int kMax = AutomaticPeakChannels::kMaxPeaks;
    PeakSearchRequest r = request;
    PeakPositions found;
    search_peaks(r, filter, found);
    // A lower sensitivity may lose every peak at once; the first 18 of the last
    // search that found too many then stand, as when sensitivity 1 finds too many.
    std::array<std::uint16_t, kMax> too_many{};
    bool had_too_many = false;
    while (found.count > kMax && r.sensitivity > 1) {
        std::copy_n(found.tenths.begin(), kMax, too_many.begin());
        had_too_many = true;
        --r.sensitivity;
        search_peaks(r, filter, found);
    }
    if (found.count == 0 && had_too_many) {
        std::copy_n(too_many.begin(), kMax, found.tenths.begin());
        found.count = kMax;
    }
    result.peak_count = std::min(found.count, kMax);
    for (int i = 0; i < result.peak_count; ++i) {
        const double tenths = found.tenths[static_cast<std::size_t>(i)];
        result.channel[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::trunc(tenths * 0.1 + 1.5));
    }
}

}  // namespace peaks
