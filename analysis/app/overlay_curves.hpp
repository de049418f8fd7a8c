#pragma once
// The further spectra of an overlay, drawn over slot 1 at the end of every
// display pass with the drawing parameters that pass left.
#include "analysis/state/records.hpp"

namespace app {

void draw_overlay_curves(state::Records& records);

// Colour of the n-th curve of an overlay (n = 2 the first added spectrum):
// n + 10, all white when the colour cell is 15, 13 (the highlight) avoided.
int overlay_curve_colour(int n, int colour_cell);

}  // namespace app
