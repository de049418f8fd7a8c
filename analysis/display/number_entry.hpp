#pragma once
// Numbers typed on the message line after a prompt: Y limits, expansion
// limits, range limits, calibration energies, a new FWHM.
#include <cstdint>

namespace display {

// first, second: out, the numbers (0.0 when not given). In FWHM mode first on
// entry is the FWHM that a cancel puts back into the reference FWHM.
// mode: in, FWHM mode (a click on a plotted peak fits it; ENTER, FIX IT and
// COMMON accept); out, true when a decimal point was typed (the numbers are
// energies) or ENTER was clicked.
// fewer: out, true unless two numbers were read.
// position: in, the length of the prompt already shown (0: none, the line is
// cleared); out, -1 after Esc, minus the clicked slot after a failed peak fit,
// else the cursor column.
void read_prompt_numbers(float& first, float& second, bool& mode, bool& fewer, std::int32_t& position);

}  // namespace display
