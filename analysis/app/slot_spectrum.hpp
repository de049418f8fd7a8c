#pragma once
// The spectrum shown in a display slot, guarded against a slot outside the list.
#include "analysis/state/display_records.hpp"

namespace app {

inline int spectrum_in_slot(int slot, int fallback) {
    if (slot < 1 || slot > kSlotCount) return fallback;
    return display_list.spectrum[slot];
}

}  // namespace app
