// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/identify/peak_labels.hpp"
#include "analysis/identify/xray_lists.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: label_lines_and_identify
void label_lines_and_identify(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t,
                              float, float, float, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, bool) {}
// end placeholder: label_lines_and_identify

// placeholder: list_xray_lines_in_window
void identify::list_xray_lines_in_window(std::int16_t&, std::int16_t&, float&, float&, float&, float&,
                                         std::int16_t&) {
    xray_line_table.set_count(0);
}
// end placeholder: list_xray_lines_in_window
