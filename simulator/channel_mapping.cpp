#include "simulator/channel_mapping.hpp"

#include <algorithm>
#include <cmath>

#include "simulator/simulation_stop.hpp"

namespace sim {

std::int32_t channel_or_no_root(float a_minus_e, float b, float c) {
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

void require_channel(std::int32_t channel) {
    if (channel == kNoChannel) throw SimulationStop{kWrongCalibration, false};
}

std::int32_t compute_channel_for_energy(float a_minus_e, float b, float c) {
    const std::int32_t channel = channel_or_no_root(a_minus_e, b, c);
    require_channel(channel);
    return channel;
}

}  // namespace sim
