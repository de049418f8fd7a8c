#pragma once
// After a redraw mirrored into a PostScript file: finish the file, then
// save, print, or both, as the user chooses on the message line. The axis
// titles written last carry the fit settings' reference FWHM (keV).
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace app {

void hand_off_postscript_file(state::Records& records, display::Services& services);

// The hand-off when the pass just drawn was mirrored into a copy; false (and
// nothing done) when it was not.
bool hand_off_drawn_copy(state::Records& records, display::Services& services);

}  // namespace app
