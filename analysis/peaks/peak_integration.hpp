#pragma once
// The IP command: two limits marked on a plot, the counts between them summed
// over a stored, linear or no background, the result in the peak info panel,
// recorded in the spectrum's report on request; COPY mirrors it into a
// PostScript file and ? labels the X-ray lines near a low-energy peak. With
// apply_to_all the same limits, carried by energy, go over every displayed
// slot, or over every loaded spectrum when one plot is shown.
#include <cstdint>
#include <span>

#include "analysis/state/records.hpp"

// coefficients, counts, window_lows, window_highs: the arrays of BackgroundSet
// (coefficients six a spectrum, the spectrum number varying fastest).
// apply_to_all is only read; a first click into another plot moves
// current_slot there.
void integrate_region(std::int16_t& loaded_count, std::int16_t& overlay_base_colour, std::int32_t& current_slot,
                      std::span<float> coefficients, OneBased<std::int16_t, kSpectrumCount>& counts,
                      OneBased<std::int16_t, kSpectrumCount>& window_lows,
                      OneBased<std::int16_t, kSpectrumCount>& window_highs, bool& apply_to_all);
