#pragma once
// The X-ray lines put up for labelling: those near an energy, or those of an
// element the user types. Both fill the records' xray_line_table; callers test
// xrf_data_bank_loaded first.
#include <cstdint>

// lo, hi: the plot window; a, b, c its calibration; e the energy (keV); mode
// the mouse button of the request (1: only the lines close to e).
void list_xray_lines_in_window(std::int16_t lo, std::int16_t hi, float a, float b, float c, float e,
                               std::int16_t mode);

// Asks "ENTER DESIRED ELEMENT: " on the message line; n becomes 1 when lines
// of that element were listed, else 0.
void ask_element_lines(std::int16_t lo, std::int16_t hi, float a, float b, float c, std::int16_t& n);
