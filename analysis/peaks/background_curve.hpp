#pragma once
// The background curve of a spectrum over its plot, mirrored into PostScript.
#include <cstdint>
#include <span>

// lower/upper: the counts limits (upper is raised to lower + 2 when not above
// it); low..high the plotted window, blo..bhi the background's window; nc the
// coefficient count (1..6 polynomial, -6 step) and its |nc| coefficients.
void draw_background_curve(std::int32_t& lower, std::int32_t& upper, std::int16_t low,
                           std::int16_t high, std::int32_t blo, std::int32_t bhi, std::int16_t mode,
                           std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                           std::int16_t nc, std::span<const float> coefficients);
