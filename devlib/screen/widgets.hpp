#pragma once
// Panels, framed boxes, button outlines, marker symbols and the arrow: the
// program's look, drawn with the platform's pixel graphics. No state is kept.
#include <cstdint>

// Marker symbols; odd codes are filled. Any other code draws nothing.
enum MarkerType : std::int16_t {
    marker_erase = 0,
    marker_square_filled = 1,
    marker_square = 2,
    marker_triangle_up_filled = 3,
    marker_triangle_up = 4,
    marker_triangle_down_filled = 5,
    marker_triangle_down = 6,
    marker_diamond_filled = 7,
    marker_diamond = 8,
    marker_circle_filled = 9,
    marker_circle = 10,
};

// Octagon with corners cut by 2 pixels, lit from the upper left; black is
// current afterwards. A box under 5 pixels wide or high has crossing chamfers:
// its fill and outline then reach up to 2 pixels beyond the box.
void draw_raised_panel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour);
// Filled box with a white outline and black top and left edges (sunken).
void draw_framed_box(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t colour);
// Chamfered outline standing out |depth| pixels toward the upper left; depth 0
// erases (in black) a button drawn with a depth up to 3.
void draw_button_outline(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t depth);
// Marker of half-size r at (x, y). A colour the platform refuses draws nothing;
// the erase marker leaves the colour that was current, the others their own.
void draw_marker(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t type, std::int16_t colour);
// Arrow from the tail (x1, y1) to the tip (x2, y2). colours = line * 100 + fill;
// closed 1 closes the outline and allows the fill. Reprograms palette entry 12.
// An arrow of zero length, or with a line colour the platform refuses, draws
// nothing; a refused fill colour leaves the outline unfilled.
void draw_arrow(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t width,
                std::int32_t colours, std::int32_t closed);
