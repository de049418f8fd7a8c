/*
 * Evaluates a quadratic energy curve at a channel and inverts it for an energy. The functions keep
 * no state and differ mainly in the precision and order of the arithmetic.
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
        // With a = 0, b = 1, c = 0.001 and e = 110, d is 1.44, its root 1.2, and (1.2 - 1) * 0.5 /
        // 0.001 gives channel 100 before the 0.499 is added.
        double d = std::fabs(static_cast<double>(b) * b - 4.0 * c * (a - e));
        if (d > 0.0) d = std::sqrt(d);
        return saturate_to_int32((d - b) * 0.5 / c + 0.499);
    }
    if (b == 0.0f) return 0;
    return saturate_to_int32((e - a) / b + 0.499);
}

}  // namespace specfiles
