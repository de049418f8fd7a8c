#pragma once
// The print menu, which the integration's COPY calls. Until that work is
// merged, analysis/display/screen_tool_placeholders.cpp holds a marked stand-in.
#include "devlib/util/records.hpp"

// The print menu; with postscript true on entry only POSTSCRIPT is offered.
// On return postscript tells whether a PostScript file was opened; name then holds its name.
void run_print_menu(rec::FixedText<12>& name, bool& postscript);
