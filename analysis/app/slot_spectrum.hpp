#pragma once
// The spectrum shown in a display slot, guarded against a slot outside the list.
#include "analysis/state/records.hpp"

namespace app {

inline int spectrum_in_slot(const state::Records& records, int slot, int fallback) {
    if (slot < 1 || slot > state::kSlotCount) return fallback;
    return records.display.list.spectrum[slot];
}

}  // namespace app
