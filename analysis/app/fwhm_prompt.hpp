#pragma once
// The 40-character prompt of the FIT command's FWHM choice.
#include <string>

#include "analysis/state/fit_records.hpp"

namespace app {

// "REDEFINE FWHM [=     keV]:      OR PRESS" with "*" (fixed widths) or "@"
// (common width) for the "=" and the reference FWHM in columns 17-20.
std::string fwhm_prompt_text(float reference, FwhmFlags flags);

}  // namespace app
