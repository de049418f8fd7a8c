#pragma once
// The display pass: draws the plots of the display slots from one of its four
// entries (rebuild_screen, replot_all, replot_in_scope, plot_slots), ends with
// the overlay curves (draw_overlay_curves) and returns where the loop goes on
// (normally loop_top).
#include "analysis/app/command_handlers.hpp"

LoopEntry redraw_plots(LoopEntry entry, CommandLoopState& state);
