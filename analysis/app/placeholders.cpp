// Thin stand-ins for routines that later work replaces. Each block is
// removed as a whole when its routine is written.
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/identify/xray_lists.hpp"
#include "analysis/peaks/fit_command.hpp"
#include "analysis/peaks/peak_integration.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: integrate_region
void peaks::integrate_region(std::int16_t&, std::int16_t&, std::int32_t&, std::span<float>,
                             OneBased<std::int16_t, kSpectrumCount>&, OneBased<std::int16_t, kSpectrumCount>&,
                             OneBased<std::int16_t, kSpectrumCount>&, bool&) {}
// end placeholder: integrate_region

// placeholder: fit_peaks
// Until the FIT command exists: no peak is fitted.
void peaks::fit_peaks(std::int16_t&, std::int16_t&, std::int32_t&, std::span<float>,
                      OneBased<std::int16_t, kSpectrumCount>&, OneBased<std::int16_t, kSpectrumCount>&,
                      OneBased<std::int16_t, kSpectrumCount>&, bool&) {
    calibration_peak_channel = -1.0f;
}
// end placeholder: fit_peaks

// placeholder: list_xray_lines_in_window
void identify::list_xray_lines_in_window(std::int16_t&, std::int16_t&, float&, float&, float&, float&,
                                         std::int16_t&) {
    xray_line_table.set_count(0);
}
// end placeholder: list_xray_lines_in_window

// placeholder: ask_element_lines
void identify::ask_element_lines(std::int16_t&, std::int16_t&, float&, float&, float&, std::int16_t& n) { n = 0; }
// end placeholder: ask_element_lines

