#pragma once
// The COPY command's print menu: a PostScript file of the plots, or a screen
// dump for an Epson or Hewlett-Packard printer into a numbered file
// (make_numbered_file_name, postscript_names.hpp) that can then be printed.
#include <cstdint>
#include <string_view>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "devlib/util/records.hpp"

namespace state {
struct Records;
}

namespace output {

// name: the spectrum's name on entry, the output file's name on return.
// postscript_only: only PostScript may be chosen. True exactly when a
// PostScript file was opened (the caller mirrors the plots into it). Escape at
// any question leaves without a file.
bool run_print_menu(state::Records& records, display::Services& services, rec::FixedText<12>& name,
                    bool postscript_only);

// Sends the file to the printer (KORLAN_PRINT_COMMAND) and restores the
// screen the printer's output would have spoilt. False, with a message, when
// the print command could not be started or failed; the file stays.
bool print_file(const state::Records& records, display::Services& services, std::string_view name);

}  // namespace output
