#pragma once
// The energy calibration of a spectrum, E = A + B x + C x^2 keV for channel x,
// and the conversions between energy and channel, shared by korlan, the
// spectrum file layouts and the simulator. Each conversion keeps the precision
// its users have always had, so that what they draw and write stays the same;
// the name says which.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace specfiles {

struct Calibration {
    float a = 0.0f, b = 1.0f, c = 0.0f;
    std::int16_t nch = 0;  // channels of the spectrum, 0 when not known (a file's calibration line)
    bool operator==(const Calibration&) const = default;
};

// 64-bit: a + b x + c x x with the coefficients widened (korlan's windows and overlays).
double channel_energy(const Calibration& calibration, double channel);
// 32-bit, the terms summed left to right: a + b x + c x x (korlan's cursor read-out).
float channel_energy_f32(const Calibration& calibration, float channel);
// 32-bit, nested: (c x + b) x + a (the simulator's spectra).
float channel_energy_nested_f32(const Calibration& calibration, int channel);

// 64-bit: the channel of energy e rounded with 0.499; the positive root when c
// is not negligible (the discriminant taken by its absolute value). A zero
// slope on a linear calibration gives channel 0. Far channels saturate.
std::int32_t convert_energy_to_channel(float a, float b, float c, double e);

// The simulator's: the channel of the energy whose A - E is a_minus_e, in
// 32-bit reals (the root of C != 0 taken in 64-bit), rounded with 0.5;
// kNoChannel when the discriminant is not positive. Far channels saturate
// (below, to kNoChannel + 1).
inline constexpr std::int32_t kNoChannel = std::numeric_limits<std::int32_t>::min();
// Inline: the simulator looks a channel up for nearly every event it makes.
inline std::int32_t channel_or_no_root(float a_minus_e, float b, float c) {
    float x = 0.0f;
    if (c == 0.0f) {
        x = -a_minus_e / b;
    } else {
        // In 64-bit and in the form without cancellation: with a tiny C the
        // 4(A - E)C term would vanish against B*B, and -B + sqrt(D) with it.
        const double a0 = a_minus_e, bd = b, cd = c;
        const double discriminant = bd * bd - 4.0 * a0 * cd;
        if (discriminant <= 0.0) return kNoChannel;
        const double root = std::sqrt(discriminant);
        const double x64 = bd >= 0.0 ? -2.0 * a0 / (bd + root) : (root - bd) / (2.0 * cd);
        x = static_cast<float>(std::clamp(x64, -3e38, 3e38));
    }
    const float rounded = x + 0.5f;
    if (std::isnan(rounded)) return kNoChannel + 1;
    if (rounded >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483520.0f) return kNoChannel + 1;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace specfiles
