/*
 * Turns an energy into a channel and stops the run with kWrongCalibration when the calibration
 * never reaches that energy.
 */
#include "simulator/channel_mapping.hpp"

#include <cmath>

#include "simulator/simulation_stop.hpp"

namespace sim {

void require_channel(std::int32_t channel) {
    if (channel == kNoChannel) throw SimulationStop{kWrongCalibration, false};
}

std::int32_t compute_channel_for_energy(float a_minus_e, float b, float c) {
    const std::int32_t channel = channel_or_no_root(a_minus_e, b, c);
    require_channel(channel);
    return channel;
}

}  // namespace sim
