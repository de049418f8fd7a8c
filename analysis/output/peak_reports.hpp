#pragma once
// The per-spectrum peak report files.
#include <cstdint>

void open_peak_report(std::int16_t slot);
void finish_peak_report(std::int16_t slot, float a, float b, float c);
