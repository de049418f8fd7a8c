#pragma once
// One topic of the help file DUSKANI.TXT in a window over the plots: topic k
// is lines 4k - 3 to 4k, of which the first 60 characters are shown. The
// window stays until the plot is redrawn (RFR).
#include <cstdint>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace app {

void show_help_window(const state::Records& records, display::Services& services, std::int16_t topic);

}  // namespace app
