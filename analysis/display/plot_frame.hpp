#pragma once
// The frame of a plot with the energy axis (bottom) and the counts axis
// (left, linear or logarithmic), mirrored into the PostScript copy through the
// drawing surface; and the two axis titles of a PostScript plot.
#include <cstdint>
#include <string>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/state/display_records.hpp"

namespace display {

// Clears the slot's area and draws frame, ticks and labels; the screen colour
// is left at 15 (white). No ticks when the window spans no energy. The
// PostScript copy's widest counts label moves the display's counts_title_x.
void draw_plot_frame(const state::GlyphFonts& fonts, const DrawingSurface& surface, state::DisplayRecords& display,
                     const PlotView& view);

// fwhm_code: int(4 x reference FWHM); 0 marks an X-ray spectrum (E with an x
// subscript), anything else a gamma spectrum (E with a gamma subscript). The
// counts title stands at the display's counts_title_x, in Greek when it asks.
void write_postscript_axis_titles(state::PageCopy& page, const state::DisplayRecords& display,
                                  std::int32_t fwhm_code);

// The energy tick step of an axis `width` pixels wide spanning `energy_range`
// keV: ticks at least 80 pixels apart on a 1-2-5 grid.
double energy_tick_step(std::int32_t width, double energy_range);

// A tick label: value in F6.d, halves rounded away from zero.
std::string energy_label(double value, int decimals);

}  // namespace display
