#pragma once
// The value cells that the loop repaints: red marks a value the program
// changed, green a command in progress, blue the normal state.
#include <cstdint>

#include "analysis/state/records.hpp"

namespace app {

// Once per turn: the spectrum selector follows the current spectrum, the
// YSC cell the current slot's scale mode, the EXP cell its expansion choice
// (a preset acts once, so it falls back to DEF on the next turn).
void refresh_value_cells(state::Records& records);

void paint_selector_cell(const state::Records& records);
void paint_pf_cell(const state::Records& records, std::int16_t colour);
void paint_reset_cell(const state::Records& records, std::int16_t colour);

}  // namespace app
