#pragma once
// The IP command: two limits marked on a plot, the counts between them summed
// over a stored, linear or no background, the result in the peak info panel,
// recorded in the spectrum's report on request; COPY mirrors it into a
// PostScript file and ? labels the X-ray lines near a low-energy peak. With
// apply_to_all the same limits, carried by energy, go over every displayed
// slot, or over every loaded spectrum when one plot is shown.
#include <cstdint>

#include "analysis/state/records.hpp"

// The click that starts the command may move current_slot to another plot.
void integrate_region(std::int16_t loaded_count, std::int16_t overlay_base_colour, std::int32_t& current_slot,
                      BackgroundSet& backgrounds, bool apply_to_all);
