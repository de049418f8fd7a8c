#pragma once
// Channel of an energy: the inverse of the calibration, rounded with 0.5.
#include <cstdint>
#include <limits>

namespace sim {

// Marks an energy that the calibration never reaches.
inline constexpr std::int32_t kNoChannel = std::numeric_limits<std::int32_t>::min();

// Arguments A - E, B and C. kNoChannel when the discriminant is not positive;
// channels far outside any spectrum saturate rather than overflow.
std::int32_t channel_or_no_root(float a_minus_e, float b, float c);

// As above, but an energy without a root stops the run.
std::int32_t compute_channel_for_energy(float a_minus_e, float b, float c);

// Throws the calibration stop when `channel` is kNoChannel.
void require_channel(std::int32_t channel);

}  // namespace sim
