#pragma once
// Reals into 32-bit counts: values beyond the 32-bit range saturate instead of
// overflowing (saturate_to_int32); NaN gives 0.
#include <cstdint>

#include "devlib/util/numeric.hpp"

namespace sim {

// trunc(x + 0.5) in 32-bit reals, the rounding of the event counts.
inline std::int32_t round_half_up(float value) { return saturate_to_int32(value + 0.5f); }

}  // namespace sim
