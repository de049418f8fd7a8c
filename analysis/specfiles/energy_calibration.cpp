/*
 * Evaluates the calibration polynomial in several precisions and inverts it in two ways. The two
 * inverses differ in their rounding, in when they treat C as zero and in what they do without a
 * real root, so they can't be swapped freely.
 */
#include "analysis/specfiles/energy_calibration.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "devlib/util/numeric.hpp"

namespace specfiles {

double channel_energy(const Calibration& calibration, double channel) {
    return calibration.a + calibration.b * channel + calibration.c * channel * channel;
}

float channel_energy_f32(const Calibration& calibration, float channel) {
    return calibration.a + calibration.b * channel + calibration.c * channel * channel;
}

float channel_energy_nested_f32(const Calibration& calibration, int channel) {
    const float x = static_cast<float>(channel);
    return (calibration.c * x + calibration.b) * x + calibration.a;
}

std::int32_t convert_energy_to_channel(float a, float b, float c, double e) {
    if (std::fabs(c) > 1e-9f) {
        double d = std::fabs(static_cast<double>(b) * b - 4.0 * c * (a - e));
        if (d > 0.0) d = std::sqrt(d);
        return saturate_to_int32((d - b) * 0.5 / c + 0.499);
    }
    if (b == 0.0f) return 0;
    return saturate_to_int32((e - a) / b + 0.499);
}

std::int32_t channel_or_no_root(float a_minus_e, float b, float c) {
    float x = 0.0f;
    if (c == 0.0f) {
        // A zero slope divides to an infinity or NaN here; the checks before the cast deal with
        // both.
        x = -a_minus_e / b;
    } else {
        // In 64-bit and in the form without cancellation: with a tiny C the
        // 4(A - E)C term would vanish against B*B, and -B + sqrt(D) with it.
        const double a0 = a_minus_e, bd = b, cd = c;
        const double discriminant = bd * bd - 4.0 * a0 * cd;
        if (discriminant <= 0.0) return kNoChannel;
        const double root = std::sqrt(discriminant);
        // Each branch adds two terms of the same sign. With A - E = -100, B = 1 and C = 0.001,
        // root is 1.183 and x64 is 200 / 2.183 = 91.6, giving channel 92.
        const double x64 = bd >= 0.0 ? -2.0 * a0 / (bd + root) : (root - bd) / (2.0 * cd);
        x = static_cast<float>(std::clamp(x64, -3e38, 3e38));
    }
    const float rounded = x + 0.5f;
    if (std::isnan(rounded)) return kNoChannel + 1;
    // 2147483520 is the largest 32-bit real below 2^31; casting anything larger would be
    // undefined.
    if (rounded >= 2147483520.0f) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483520.0f) return kNoChannel + 1;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace specfiles
