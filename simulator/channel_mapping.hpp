#pragma once
// Channel of an energy: the inverse of the calibration, rounded with 0.5.
#include <cstdint>
#include <limits>

#include "analysis/specfiles/energy_calibration.hpp"

namespace sim {

// Arguments A - E, B and C. kNoChannel (an energy the calibration never
// reaches) when the discriminant is not positive; channels far outside any
// spectrum saturate rather than overflow.
using specfiles::channel_or_no_root;
using specfiles::kNoChannel;

// As above, but an energy without a root stops the run.
std::int32_t compute_channel_for_energy(float a_minus_e, float b, float c);

// Throws the calibration stop when `channel` is kNoChannel.
void require_channel(std::int32_t channel);

}  // namespace sim
