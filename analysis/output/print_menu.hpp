#pragma once
// The print menu of the COPY command and the result menus, and printing of
// output files.
#include <string_view>

#include "devlib/util/records.hpp"

namespace output {

// name: the spectrum's name on entry, the output file's name on return.
// postscript: on entry true offers PostScript only; on return true exactly
// when a PostScript file was opened for the plot to be mirrored into.
void run_print_menu(rec::FixedText<12>& name, bool& postscript);

}  // namespace output

void print_file(std::string_view name);
