#pragma once
// Labels of the peaks found (or of the X-ray lines listed) over a plot, and
// their identification against the gamma-line library.
#include <cstdint>

namespace identify {

void label_lines_and_identify(std::int32_t ylo, std::int32_t yhi, std::int16_t lo, std::int16_t hi,
                              std::int16_t scale, float a, float b, float c, std::int32_t x0,
                              std::int32_t x1, std::int32_t y0, std::int32_t y1, bool xray);

}  // namespace identify
