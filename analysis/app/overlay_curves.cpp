/*
 * Draws the added members of an overlay in the frame and counts limits of the plot drawn last,
 * each over its own channel window.
 */
#include "analysis/app/overlay_curves.hpp"

#include <algorithm>

#include "analysis/app/drawn_plot.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_windows.hpp"

using namespace state;
using namespace display;

namespace app {

// The test for 13 comes last: n = 2 gives 12, n = 3 gives 13 and so becomes 10, n = 4 gives 14.
int overlay_curve_colour(int n, int colour_cell) {
    int colour = n + 10;
    if (colour_cell == 15) colour = 15;
    if (colour == 13) colour = 10;
    return colour;
}

void draw_overlay_curves(Records& records) {
    CommandLoopState& state = records.loop;
    if (!state.overlay_mode) return;
    const SlotDrawParams& params = state.slot_draw_params;
    int n = 1;
    for (int k = 1; k <= kSpectrumCount; ++k) {
        if (state.overlay_members[k] == 0 || k == state.current_spectrum) continue;
        ++n;
        // n starts at 1 for the base curve, so overlay_count includes it: a count of 3 draws two
        // more curves.
        if (n > state.overlay_count) break;
        std::int16_t lo = params.window_low;
        std::int16_t hi = params.window_high;
        // Members may be calibrated differently; the same energies then lie in other channels of
        // spectrum k.
        map_window_between_spectra(records.spectra.calibration, state.current_spectrum, k, lo, hi);
        load_work_window(records.spectra, k, lo, hi);
        const int colour = overlay_curve_colour(n, records.display.spinners.value[spinner_colour]);
        PlotView view = drawn_plot(state);
        view.low = lo;
        view.high = hi;
        draw_spectrum_curve(records, DrawingSurface(records.page), view, static_cast<std::int16_t>(colour));
        // The curve has just been drawn in its overlay colour, so a highlight from an earlier
        // read-out is gone.
        state.curve_highlight[k] = 0;
    }
}

}  // namespace app
