/*
 * Parses the header and calibration lines of the plain layout and formats a new calibration line.
 * Both parsers fill a local value and copy it out only on success, so the caller's object is
 * unchanged after false. They do not judge the numbers: usable_slope and usable_fwhm are separate
 * steps for the caller.
 */
#include "analysis/specfiles/plain_spectrum_layout.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "analysis/specfiles/free_format_fields.hpp"

namespace specfiles {

bool parse_plain_header(std::string_view line, PlainHeader& header) {
    std::array<std::string_view, 2> fields;
    const std::size_t found = rec::split_free_fields(line, fields);
    if (found == 0) return false;
    PlainHeader read;
    if (!rec::parse_free_item(fields[0], &read.channel_count)) return false;
    // The line "1024 1.9" gives 1024 channels and 1.9 keV, while "1024" alone keeps the default
    // FWHM of 0.
    if (found == 2 && !rec::parse_free_item(fields[1], &read.fwhm_kev)) return false;
    header = read;
    return true;
}

bool parse_calibration_values(std::string_view text, Calibration& calibration) {
    std::array<std::string_view, 3> fields;
    const std::size_t found = rec::split_free_fields(text, fields);
    if (found < 2) return false;
    Calibration read;
    read.c = 0.0f;
    if (!rec::parse_free_item(fields[0], &read.a) || !rec::parse_free_item(fields[1], &read.b)) return false;
    if (found == 3 && !rec::parse_free_item(fields[2], &read.c)) return false;
    calibration = read;
    return true;
}

Calibration plain_calibration_or_default(std::string_view line) {
    Calibration calibration;
    if (!parse_calibration_values(line, calibration)) return Calibration{0.0f, 1.0f, 0.0f};
    return calibration;
}

float usable_slope(float b) { return (b <= 0.0f || b > 1000.0f) ? 1.0f : b; }

// The comparison already turns away NaN; isfinite is there for infinity.
float usable_fwhm(float fwhm_kev) { return fwhm_kev > 0.0f && std::isfinite(fwhm_kev) ? fwhm_kev : 0.0f; }

std::string format_calibration_line(const Calibration& calibration) {
    // Nine significant digits restore every 32-bit real exactly.
    std::array<char, 96> text{};
    // A value takes at most 15 characters, as in -1.23456789E-38, so three with their blanks fit
    // easily.
    std::snprintf(text.data(), text.size(), "%.9G %.9G %.9G", static_cast<double>(calibration.a),
                  static_cast<double>(calibration.b), static_cast<double>(calibration.c));
    return text.data();
}

}  // namespace specfiles
