#pragma once
// Numbers typed on the message line after a prompt: Y limits, expansion
// limits, range limits, calibration energies, a new FWHM.
#include <cstdint>
#include <functional>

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
// on_peak_click: in FWHM mode, what a click on a plotted peak does; it leaves
// the measured FWHM in reference_fwhm, 0.0 when there is none.
struct PlotPeakClick {
    std::int16_t x = 0;         // pixel column
    std::int32_t slot = 0;      // display slot of the plot
    std::int32_t channel = 0;   // the channel under the click
    std::int32_t spectrum = 0;  // the spectrum shown there
    std::int16_t low = 0, high = 0;  // the slot's window
};
using PeakClickHandler = std::function<void(PlotPeakClick&)>;
void read_prompt_numbers(float& first, float& second, bool& mode, bool& fewer, std::int32_t& position,
                         const PeakClickHandler& on_peak_click = {});

}  // namespace display
