#pragma once
// The generated 8 x 16 text font: one glyph per code page 737 byte, 16 rows
// top first, bit 7 the left pixel.

namespace platform::detail {

extern const unsigned char kTextFontGlyphs[256][16];

}  // namespace platform::detail
