#pragma once
// X-ray lines of the elements inside a plot window, listed into the labels'
// xray_line_table. Callers test xrf_data_bank_loaded first.
#include <cstdint>

#include "analysis/state/fit_records.hpp"

namespace identify {

// mode: the mouse button of the request, 1 the lines close to e only, any
// other value all lines of the chosen elements in lo..hi. Draws nothing.
void list_xray_lines_in_window(state::LabelRecords& labels, std::int16_t& lo, std::int16_t& hi, float& a, float& b, float& c, float& e,
                               std::int16_t& mode);

// Asks "ENTER DESIRED ELEMENT" and lists its lines; n becomes 1 when lines
// were listed, else stays 0.
void ask_element_lines(state::LabelRecords& labels, std::int16_t& lo, std::int16_t& hi, float& a, float& b,
                       float& c, std::int16_t& n);

}  // namespace identify
