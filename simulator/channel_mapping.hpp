#pragma once
// Channel of an energy: the inverse of the calibration, rounded with 0.5.
// Inline, as the smearing looks one up for every count.
#include <cstdint>
#include <limits>

#include "analysis/specfiles/energy_calibration.hpp"

namespace sim {

// Arguments A - E, B and C. kNoChannel (an energy the calibration never
// reaches) when the discriminant is not positive; channels far outside any
// spectrum saturate rather than overflow.
using specfiles::channel_or_no_root;
using specfiles::kNoChannel;

// Throws the calibration stop.
[[noreturn]] void stop_for_missing_channel();

// Throws the calibration stop when `channel` is kNoChannel.
inline void require_channel(std::int32_t channel) {
    if (channel == kNoChannel) [[unlikely]]
        stop_for_missing_channel();
}

// As channel_or_no_root, but an energy without a root stops the run.
inline std::int32_t compute_channel_for_energy(float a_minus_e, float b, float c) {
    const std::int32_t channel = channel_or_no_root(a_minus_e, b, c);
    require_channel(channel);
    return channel;
}

}  // namespace sim
