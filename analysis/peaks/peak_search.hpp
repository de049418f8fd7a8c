#pragma once
// The automatic peak search of one window: the peaks found go into `peaks`.
#include <cstdint>

#include "analysis/state/fit_records.hpp"

namespace peaks {

void search_peaks(std::int16_t low, std::int16_t high, std::int16_t sensitivity, std::int32_t spectrum,
                  float a, float b, float c, PeakList& peaks);

}  // namespace peaks
