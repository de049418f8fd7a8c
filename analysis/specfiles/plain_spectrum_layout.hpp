#pragma once
// The plain spectrum layout shared by korlan's loader, the recalibration
// rewrite, the simulator's output and the front end's calibration import:
//   header             channel count [FWHM in keV]   (up to two blank lines before it)
//   calibration line   A B [C]                       E = A + B x + C x^2, keV
//   counts             ten a row, channels 1, 2, 3 ...
// Numbers are free-format (blanks, commas or tabs between them).
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/specfiles/energy_calibration.hpp"

namespace specfiles {

struct PlainHeader {
    std::int32_t channel_count = 0;
    float fwhm_kev = 0.0f;  // 0 when the header has none
};

// The header line: false when it does not read as a channel count and an
// optional FWHM (such a file is taken as the keyword layout).
bool parse_plain_header(std::string_view line, PlainHeader& header);

// "A B [C]": false when unreadable (asterisks of a field that overflowed, text).
bool parse_calibration_values(std::string_view text, Calibration& calibration);
// The plain calibration line as the loader takes it: an unreadable line gives
// A = 0, B = 1, C = 0.
Calibration plain_calibration_or_default(std::string_view line);
// B <= 0 or B > 1000 keV per channel is no usable slope: 1.0 stands in.
float usable_slope(float b);
// A header FWHM that is not a positive finite number counts as none given (0).
float usable_fwhm(float fwhm_kev);

// A new calibration line that reads back with the full precision of 32-bit reals.
std::string format_calibration_line(const Calibration& calibration);

}  // namespace specfiles
