#pragma once
// The interactive opening of the PostScript plot file.
#include "devlib/util/records.hpp"

namespace output {

// Turns `name` (the spectrum's name) into the first free numbered name (kind
// "P01"), asks for the orientation on the message line and writes the prolog.
// False, with a message shown, when the file cannot be created.
bool open_postscript_file(rec::FixedText<12>& name);

}  // namespace output
