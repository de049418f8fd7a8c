#include "simulator/channel_mapping.hpp"

#include <cmath>

#include "simulator/simulation_stop.hpp"

namespace sim {

std::int32_t channel_or_no_root(float a_minus_e, float b, float c) {
    float x = 0.0f;
    if (c == 0.0f) {
        x = -a_minus_e / b;
    } else {
        const float discriminant = b * b - 4.0f * a_minus_e * c;
        if (discriminant <= 0.0f) return kNoChannel;
        x = (-b + std::sqrt(discriminant)) / (2.0f * c);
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
