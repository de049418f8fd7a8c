#pragma once
// The BGR command's tool: background points marked on a plot (or recalled from
// BGRDAT), the background model fitted through them, drawn and kept per
// spectrum; also the stored background shown again (RFR) and the points
// written to BGRDAT (RET).
#include <cstdint>
#include <span>

#include "analysis/state/one_based.hpp"

namespace background {

// The four middle arguments are the arrays of BackgroundSet (coefficients six
// a spectrum, the spectrum number varying fastest). current_slot: in and out,
// the slot worked on; apply_to_all may be switched on here (a right click on
// RFR, RET or REV), and the caller restores current_slot when it is set.
void define_background(std::int16_t& loaded_count, std::int16_t& overlay_base_colour, std::int32_t& current_slot,
                       std::span<float> coefficients, state::OneBased<std::int16_t, state::kSpectrumCount>& counts,
                       state::OneBased<std::int16_t, state::kSpectrumCount>& window_lows,
                       state::OneBased<std::int16_t, state::kSpectrumCount>& window_highs, bool& apply_to_all);

}  // namespace background
