#pragma once
// The display pass: draws the plots of the display slots from one of its four
// entries (rebuild_screen, replot_all, replot_in_scope, plot_slots), ends with
// the overlay curves (draw_overlay_curves) and returns where the loop goes on
// (normally loop_top). While postscript_active is set the pass first asks for
// the dot size (points mode) and whether to mark the spectra with their file
// names, and mirrors everything into the PostScript file.
#include <cstdint>

#include "analysis/state/loop_entry.hpp"

LoopEntry redraw_plots(LoopEntry entry, CommandLoopState& state);

// Frame of slot i (1-based) in a display of n slots, screen pixels.
struct SlotFrame {
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool operator==(const SlotFrame&) const = default;
};
SlotFrame slot_frame_geometry(int slot_count, int slot);

// The overlay's energy narrowing of slot 1: the base spectrum's window
// lo..hi shrunk so that every member of the overlay covers it. False when
// nothing had to change.
bool narrow_overlay_window(const CommandLoopState& state, int base_spectrum, std::int16_t& lo,
                           std::int16_t& hi);
