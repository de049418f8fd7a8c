#pragma once
// The IP command's tool: integration of a region of the plotted spectrum over
// its background.
#include <cstdint>
#include <span>

#include "analysis/state/one_based.hpp"

namespace integration {

// coefficients, counts, window_lows, window_highs: the arrays of BackgroundSet
// (coefficients six a spectrum, the spectrum number varying fastest).
// apply_to_all is only read; a first click into another plot moves
// current_slot there.
void integrate_region(std::int16_t& loaded_count, std::int16_t& overlay_base_colour, std::int32_t& current_slot,
                      std::span<float> coefficients, state::OneBased<std::int16_t, state::kSpectrumCount>& counts,
                      state::OneBased<std::int16_t, state::kSpectrumCount>& window_lows,
                      state::OneBased<std::int16_t, state::kSpectrumCount>& window_highs, bool& apply_to_all);

}  // namespace integration
