#pragma once
// Routines of the multiplet fit, the peak reports and the print menu that the
// integration and the identification call. Until that work is merged,
// analysis/display/screen_tool_placeholders.cpp holds marked stand-ins.
#include <cstdint>
#include <span>

#include "devlib/util/records.hpp"

// One Gaussian over a straight background in left..right of the counts
// (counts[i] is channel first + i), started at the peak channel with the FWHM
// in channels. height, centroid (window index, 1 = left) and width w of
// exp(-((x - c)/w)^2); false when the fit failed.
bool fit_one_peak(std::span<const std::int32_t> counts, std::int32_t first, std::int32_t left,
                  std::int32_t peak, std::int32_t right, float intercept, float slope,
                  float fwhm_channels, float& height, float& centroid, float& width);

// Appends an IntegrationRecord to the report of the spectrum.
void append_integration_record(std::int16_t spectrum, float energy, std::int32_t net, std::int32_t error,
                               std::int32_t background, float channel);

// The print menu; with postscript true on entry only POSTSCRIPT is offered.
// On return postscript tells whether a PostScript file was opened; name then holds its name.
void run_print_menu(rec::FixedText<12>& name, bool& postscript);
