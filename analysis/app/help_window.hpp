#pragma once
// One topic of the help file DUSKANI.TXT in a window over the plot.
#include <cstdint>

namespace app {

void show_help_window(std::int16_t topic);

}  // namespace app
