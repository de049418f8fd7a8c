#pragma once
// Routines of the peak reports and the print menu that the integration calls. Until that work is merged,
// analysis/display/screen_tool_placeholders.cpp holds marked stand-ins.
#include <cstdint>
#include <span>

#include "devlib/util/records.hpp"

// Appends an IntegrationRecord to the report of the spectrum.
void append_integration_record(std::int16_t spectrum, float energy, std::int32_t net, std::int32_t error,
                               std::int32_t background, float channel);

// The print menu; with postscript true on entry only POSTSCRIPT is offered.
// On return postscript tells whether a PostScript file was opened; name then holds its name.
void run_print_menu(rec::FixedText<12>& name, bool& postscript);
