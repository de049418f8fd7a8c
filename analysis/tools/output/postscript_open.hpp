#pragma once
// The interactive opening and closing of the PostScript plot file.
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "devlib/util/records.hpp"

namespace output {

// Turns `name` (the spectrum's name) into the first free numbered name (kind
// "P01"), asks for the orientation on the message line and writes the prolog.
// False, with a message shown, when the file cannot be created.
bool open_postscript_file(state::Records& records, display::Services& services, rec::FixedText<12>& name);

// finish_postscript_file, telling the user on the message line when the file is incomplete.
bool close_postscript_file(state::Records& records, display::Services& services);

}  // namespace output
