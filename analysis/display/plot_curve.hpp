#pragma once
// The counts curve of one channel window inside a plot frame, as a staircase
// or as dots, on a linear or logarithmic axis; mirrored into the PostScript
// copy through the drawing surface. The counts are the work spectrum's lo..hi.
#include <cstdint>
#include <string>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/plot_view.hpp"

namespace state {
struct Records;
}

namespace display {

// Points (the display's plot_mode 2) are drawn at its dot_size.
void draw_spectrum_curve(const state::Records& records, const DrawingSurface& surface, const PlotView& view,
                         std::int16_t colour);

// A PostScript record of path items, five items of 13 characters a line.
struct PathItemLine {
    std::string text = std::string(65, ' ');
    std::int16_t pos = 1;  // where the next item goes, 1-based
    std::int16_t n = 0;    // lines written
};

// Puts the item (x, y, op) into the line; a full line is written to the
// PostScript file and started again.
void append_postscript_path_item(state::PageCopy& page, PathItemLine& line, const char* op, std::int32_t x,
                                 std::int32_t y);

// Writes what the line holds (when anything) and starts it again.
void flush_postscript_path_line(state::PageCopy& page, PathItemLine& line);

// Process colours of a screen colour: cyan, magenta, yellow, each 0 or 1.
void map_colour_to_cmyk(int colour, int& c, int& m, int& y);

}  // namespace display
