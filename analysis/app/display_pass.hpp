#pragma once
// The display pass: draws the plots of the display slots from one of its four
// entries (rebuild_screen, replot_all, replot_in_scope, plot_slots), ends with
// the overlay curves (draw_overlay_curves) and returns where the loop goes on
// (normally loop_top). While the drawing surface mirrors the screen into the
// PostScript copy the pass first asks for
// the dot size (points mode) and whether to mark the spectra with their file
// names, and mirrors everything into the PostScript file.
//
// The pass draws, it does not search: the caller runs the peak search of each
// slot that asked for one and hands the pass what it found. The pass makes a
// slot's list the program's peak_list just before labelling that slot.
#include <cstdint>

#include "analysis/display/plot_view.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

namespace app {

state::LoopEntry redraw_plots(state::LoopEntry entry, state::Records& records, display::Services& services,
                              const state::SlotPeakLists& found);

// The window slot `slot` is drawn over: its expansion window kept inside the
// spectrum and, for slot 1 of an overlay, narrowed to what every member covers.
// True when the narrowing changed it (the pass then stores it as slot 1's window).
bool slot_plot_window(const state::Records& records, int slot, std::int16_t& lo, std::int16_t& hi);

// Frame of slot i (1-based) in a display of n slots.
using SlotFrame = display::PlotFrame;
SlotFrame slot_frame_geometry(const state::ScreenLayout& layout, int slot_count, int slot);

// The overlay's energy narrowing of slot 1: the base spectrum's window
// lo..hi shrunk so that every member of the overlay covers it. False when
// nothing had to change.
bool narrow_overlay_window(const state::Records& records, int base_spectrum, std::int16_t& lo, std::int16_t& hi);

}  // namespace app
