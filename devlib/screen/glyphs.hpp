#pragma once
// One glyph of a bitmap font put on the screen pixel by pixel, upright or
// turned by 90 degrees so that text reads upward.
#include <array>
#include <cstdint>

// 74 bytes: width W = 10 * byte 1 + byte 2, height H = 10 * byte 3 + byte 4,
// then H rows of (W + 1) / 2 bytes, two pixels a byte, the high half-byte the
// left one; a half-byte that is not 0 is a set pixel.
struct GlyphRecord {
    static constexpr std::size_t kSize = 74;
    static constexpr std::size_t kHeaderSize = 4;
    std::array<std::uint8_t, kSize> bytes{};

    int width() const { return 10 * bytes[0] + bytes[1]; }
    int height() const { return 10 * bytes[2] + bytes[3]; }
};

// Upright: (x, y) is the upper left corner. Turned (orientation 1): the top
// row becomes the column at x, the left column the row at y, reading upward.
// Only set pixels are drawn, all in the one colour; a colour outside 0-16
// draws in 0. A record claiming more rows than its bytes hold is drawn as far
// as its bytes go.
void draw_glyph(std::int16_t x, std::int16_t y, const GlyphRecord& glyph, std::int16_t orientation,
                std::int16_t colour);
