#include "analysis/display/plot_windows.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/display/plot_scale.hpp"
#include "analysis/state/records.hpp"

using namespace state;

namespace display {

Calibration calibration_of(const SpectrumCalibration& calibration, int spectrum) {
    return {calibration.a[spectrum], calibration.b[spectrum], calibration.c[spectrum], calibration.nch[spectrum]};
}

std::int32_t map_pixel_to_channel(std::int16_t x, std::int32_t x0, std::int32_t x1, std::int16_t hi,
                                  std::int16_t lo) {
    if (x1 <= x0) return 0;
    // The fraction is not clamped, so a column outside the frame gives a channel outside lo..hi.
    // With x0 = 0, x1 = 100, lo = 1, hi = 201, column 50 gives 0.5 * 200 + 1 + 0.5 = 101.5 before
    // the conversion.
    const float fraction = static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
    return saturate_to_int32(fraction * static_cast<float>(hi - lo) + lo + 0.5f);
}

namespace {

std::int32_t map_channel(std::int32_t ch, const Calibration& from, const Calibration& to) {
    return convert_energy_to_channel(to.a, to.b, to.c, channel_energy(from, ch));
}

// Calibrations whose zero energies lie more than 4000 channels apart (or that
// have no slope) are not mapped onto each other.
bool comparable(const Calibration& from, const Calibration& to) {
    if (from.b == 0.0f || to.b == 0.0f) return false;
    // a / b is the zero offset in a spectrum's own channels, the square term left out: A = -10 and
    // 100 with B = 0.5 give -20 and 200, so 220 apart.
    const double apart = std::fabs(static_cast<double>(from.a) / from.b -
                                   static_cast<double>(to.a) / to.b);
    return saturate_to_int32(apart) <= 4000;
}

}  // namespace

void map_channel_between_spectra(const SpectrumCalibration& calibration, std::int32_t& ch, int to, int from) {
    ch = map_channel(ch, calibration_of(calibration, from), calibration_of(calibration, to));
}

bool carry_window_ends(const SpectrumCalibration& calibration, std::int32_t lo, std::int32_t hi, int from, int to,
                       std::int16_t& new_lo, std::int16_t& new_hi) {
    map_channel_between_spectra(calibration, lo, to, from);
    map_channel_between_spectra(calibration, hi, to, from);
    const std::int32_t nch = calibration.nch[to];
    if (lo > nch || hi < 1) return false;
    new_lo = static_cast<std::int16_t>(std::max(lo, 1));
    new_hi = static_cast<std::int16_t>(std::min(hi, nch));
    return true;
}

MappedWindow map_window(std::int16_t lo, std::int16_t hi, const Calibration& from,
                        const Calibration& to) {
    // In 64 bits: the channels of a steep calibration lie at the 32-bit limits.
    std::int64_t new_lo = lo, new_hi = hi;
    std::int64_t cut_lo = 0, cut_hi = 0;
    if (comparable(from, to)) {
        new_lo = map_channel(lo, from, to);
        new_hi = map_channel(hi, from, to);
        const std::int64_t three_quarters = saturate_to_int32((static_cast<double>(new_hi) - new_lo) * 0.75);
        if (new_lo < 1) {
            cut_lo = 1 - new_lo;
            new_lo = 1;
        }
        if (new_hi > to.nch) {
            cut_hi = new_hi - to.nch;
            new_hi = to.nch;
        }
        if (new_hi - new_lo < three_quarters) {
            // Shifted into the spectrum rather than cut by more than a quarter.
            new_lo = std::max<std::int64_t>(1, new_hi - three_quarters);
            cut_lo = 0;
            cut_hi = 0;
        }
    } else {
        // Channels kept as they are, but only those the spectrum has: a plot
        // and its clicks must agree on the channels shown.
        new_lo = std::max<std::int64_t>(new_lo, 1);
        new_hi = std::min<std::int64_t>(new_hi, to.nch);
    }
    // A window that landed wholly outside the spectrum still becomes a
    // window of it, at least two channels wide.
    if (to.nch >= 2 && (new_hi <= new_lo || new_hi < 2 || new_lo > to.nch)) {
        new_hi = std::clamp<std::int64_t>(new_hi, 2, to.nch);
        new_lo = std::clamp<std::int64_t>(new_lo, 1, new_hi - 1);
    }
    // A spectrum of one channel has no wider window than that channel.
    if (to.nch < 2) new_lo = new_hi = 1;
    MappedWindow result;
    result.low = static_cast<std::int16_t>(new_lo);
    result.high = static_cast<std::int16_t>(new_hi);
    result.cut_low = static_cast<std::int16_t>(std::min<std::int64_t>(cut_lo, 32767));
    result.cut_high = static_cast<std::int16_t>(std::min<std::int64_t>(cut_hi, 32767));
    return result;
}

void map_window_between_spectra(const SpectrumCalibration& calibration, int from, int to, std::int16_t& lo,
                                std::int16_t& hi) {
    const MappedWindow mapped =
        map_window(lo, hi, calibration_of(calibration, from), calibration_of(calibration, to));
    lo = mapped.low;
    hi = mapped.high;
}

void propagate_window(Records& records, int slot) {
    auto& display = records.display;
    const std::int16_t lo = display.windows.low[slot];
    const std::int16_t hi = display.windows.high[slot];
    const Calibration from = calibration_of(records.spectra.calibration, display.list.spectrum[slot]);
    for (int k = 1; k <= display.list.count; ++k) {
        if (k == slot) continue;
        const MappedWindow mapped =
            map_window(lo, hi, from, calibration_of(records.spectra.calibration, display.list.spectrum[k]));
        display.windows.low[k] = mapped.low;
        display.windows.high[k] = mapped.high;
    }
}

void reset_display_state(Records& records, int spectrum) {
    auto& display = records.display;
    display.windows.low[1] = 1;
    display.windows.high[1] = records.spectra.calibration.nch[spectrum];
    for (int k = 1; k <= kSlotCount; ++k) {
        display.views.scale_mode[k] = 1;
        display.views.zoom_exponent[k] = 0;
    }
}

}  // namespace display
