#pragma once
// The FIT command's tool: marking, fitting and recording a multiplet.
#include <cstdint>
#include <span>

#include "analysis/state/one_based.hpp"

namespace peaks {

// n: the number of loaded spectra for DEF and AUT, or the calibration point
// (1..3) in CLB mode, where the tool sets calibration_peak_channel and returns
// n negated when it changed the slot's window. The four arrays are those of
// BackgroundSet (coefficients six a spectrum, the spectrum number varying fastest).
void fit_peaks(std::int16_t& n, std::int16_t& overlay_base_colour, std::int32_t& current_slot,
               std::span<float> coefficients, state::OneBased<std::int16_t, state::kSpectrumCount>& counts,
               state::OneBased<std::int16_t, state::kSpectrumCount>& window_lows,
               state::OneBased<std::int16_t, state::kSpectrumCount>& window_highs, bool& apply_to_all);

}  // namespace peaks
