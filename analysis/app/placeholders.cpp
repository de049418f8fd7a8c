// Thin stand-ins for routines that later work replaces. Each block is
// removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/identify/xray_lists.hpp"
#include "analysis/peaks/peak_integration.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: integrate_region
void peaks::integrate_region(std::int16_t&, std::int16_t&, std::int32_t&, std::span<float>,
                             OneBased<std::int16_t, kSpectrumCount>&, OneBased<std::int16_t, kSpectrumCount>&,
                             OneBased<std::int16_t, kSpectrumCount>&, bool&) {}
// end placeholder: integrate_region

// placeholder: ask_element_lines
void identify::ask_element_lines(std::int16_t&, std::int16_t&, float&, float&, float&, std::int16_t& n) { n = 0; }
// end placeholder: ask_element_lines
