#pragma once
// The 640 x 480, 16-colour graphics screen: an in-memory indexed framebuffer
// (one byte a pixel, values 0-15) with a live 16-entry palette of 6-bit levels.
// Presentation (window or snapshot) reads the framebuffer through the palette,
// so a palette change recolours every pixel of that index at once.
//
// Colour rule: set_colour refuses any index outside 0-15 (it returns -1 and the
// current colour stays); every drawing call draws in the current colour.
// Every operation is clipped to the screen.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kColourCount = 16;

struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0;  // levels 0-63
    bool operator==(const PaletteEntry&) const = default;
};

enum class Fill { outline, solid };

// Mode: set_video_mode clears the framebuffer, restores the standard palette,
// current colour 15, current point (0, 0), text window the full screen.
void set_video_mode();
void restore_text_mode();
bool graphics_mode_active();
void clear_screen();  // all pixels 0, text position to the window's top left

// Current colour: returns the previous colour, or -1 (and keeps the current one)
// for an index outside 0-15.
int set_colour(int colour);
int get_colour();

// Lines: one integer Bresenham rule, both end points drawn.
void move_to(int x, int y);
void line_to(int x, int y);  // draws from the current point, then moves there
void line(int x1, int y1, int x2, int y2);
int current_x();
int current_y();

// Rectangle with both corners inclusive, corners in either order.
void rectangle(Fill fill, int x1, int y1, int x2, int y2);
// Ellipse from centre and radii (midpoint rule).
void ellipse(Fill fill, int cx, int cy, int rx, int ry);

void set_pixel(int x, int y);    // in the current colour
int get_pixel(int x, int y);     // -1 outside the screen

// 4-connected, iterative fill of the region around the seed up to the boundary
// colour, in the current colour. A seed on the boundary colour does nothing.
void flood_fill(int x, int y, int boundary_colour);

// Image layout (also the layout of the start emblem pictures on disk):
//   bytes 0-1  width in pixels, little-endian unsigned 16-bit
//   bytes 2-3  height in pixels, little-endian unsigned 16-bit
//   then height rows, top row first, (width + 1) / 2 bytes a row,
//   two pixels a byte, the high half-byte the left pixel.
// get_image clips the rectangle to the screen (corners in either order) and
// records the clipped size; put_image draws in replace mode, clipped.
std::size_t image_size(int width, int height);
std::vector<std::uint8_t> get_image(int x1, int y1, int x2, int y2);
bool put_image(int x, int y, std::span<const std::uint8_t> image);  // false: malformed

// Palette.
void set_palette_entry(int index, PaletteEntry entry);
PaletteEntry palette_entry(int index);
PaletteEntry standard_palette_entry(int index);

// Direct access for presentation, snapshots and tests.
std::span<const std::uint8_t> framebuffer();

}  // namespace platform
