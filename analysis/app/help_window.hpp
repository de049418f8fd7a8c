#pragma once
// One topic of the help file DUSKANI.TXT in a window over the plot.
#include <cstdint>

void show_help_window(std::int16_t topic);
