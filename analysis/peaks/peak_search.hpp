#pragma once
// The automatic peak search of one window; results in peak_search_buffer.
#include <cstdint>

void search_peaks(std::int16_t low, std::int16_t high, std::int16_t sensitivity,
                  std::int32_t spectrum, float a, float b, float c);

