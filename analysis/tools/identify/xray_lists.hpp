#pragma once
// X-ray lines of the elements inside a plot window, listed into the labels'
// xray_line_table. Callers test xrf_data_bank_loaded first.
#include <cstdint>

#include "analysis/display/services.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/records.hpp"

namespace identify {

// A plot window: channels lo..hi at energies a + b ch + c ch^2.
struct XrayWindow {
    std::int16_t lo = 0, hi = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

// button: the mouse button of the request; 1 lists the lines close to
// `energy` only, any other value all lines of the chosen elements in the
// window; reference_fwhm (keV) is how close lines may lie and still be told
// apart. Draws nothing.
void list_xray_lines_in_window(state::LabelRecords& labels, const XrayWindow& window, float energy,
                               std::int16_t button, float reference_fwhm);

// Asks "ENTER DESIRED ELEMENT" and lists its lines in the window (at the
// reference FWHM, keV): true when lines were listed.
bool ask_element_lines(state::Records& records, display::Services& services, const XrayWindow& window,
                       float reference_fwhm);

}  // namespace identify
