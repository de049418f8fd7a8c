#pragma once
// The plot the display pass drew last, read back from what it left in the
// loop state: its frame, window, counts limits and calibration, with the
// Y-scale mode in use.
#include "analysis/display/plot_view.hpp"
#include "analysis/state/command_loop_state.hpp"

namespace app {

inline display::PlotView drawn_plot(const state::CommandLoopState& state) {
    const state::SlotDrawParams& p = state.slot_draw_params;
    return {{p.x0, p.x1, p.y0, p.y1}, p.window_low, p.window_high, p.counts_lower, p.counts_upper,
            state.scale_mode_in_use, {p.a, p.b, p.c}};
}

}  // namespace app
