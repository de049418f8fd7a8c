#pragma once
// Numbers typed on the message line after a prompt: Y limits, expansion
// limits, range limits, calibration energies, a new FWHM.
#include <cstdint>
#include <functional>

#include "analysis/state/display_records.hpp"
#include "analysis/state/fit_records.hpp"

namespace display {

struct PlotPeakClick {
    std::int16_t x = 0;         // pixel column
    std::int32_t slot = 0;      // display slot of the plot
    std::int32_t channel = 0;   // the channel under the click
    std::int32_t spectrum = 0;  // the spectrum shown there
    std::int16_t low = 0, high = 0;  // the slot's window
};
using PeakClickHandler = std::function<void(const PlotPeakClick&)>;

struct NumberPrompt {
    std::int32_t shown = 0;  // the length of the prompt already shown (0: none, the line is cleared)
    // FWHM mode: a click on a plotted peak fits it; ENTER, FIX IT and COMMON accept.
    bool fwhm = false;
    float kept_fwhm = 0.0f;  // FWHM mode: what a cancel puts back into the reference FWHM
    // FWHM mode: what a click on a plotted peak does; it leaves the measured
    // FWHM in the fit settings' reference_fwhm, 0.0 when there is none.
    PeakClickHandler on_peak_click{};
};

struct PromptNumbers {
    enum class End { entered, escaped, peak_fit_failed };
    End end = End::entered;
    float first = 0.0f, second = 0.0f;  // 0.0 when not given
    bool fewer = true;                  // unless two numbers were read
    // A decimal point was typed (the numbers are energies), or ENTER clicked.
    bool energies = false;
    std::int32_t cursor = 0;  // the cursor column (the prompt's length when nothing moved it)
    std::int32_t slot = 0;    // peak_fit_failed: the slot clicked
};

// fit: the FWHM mode sets or puts back its reference FWHM; an accepting key
// (in any mode) and the FWHM buttons set its fwhm_flags. A click on a plot
// sets the display's spectrum cell to the plot's spectrum.
PromptNumbers read_prompt_numbers(const state::GlyphFonts& fonts, state::DisplayRecords& display,
                                  const NumberPrompt& prompt, state::FitSettings& fit);

}  // namespace display
