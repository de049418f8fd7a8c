#pragma once
// Large display text in a built-in outline font: each glyph is a closed
// polygon on an 11 x 15 grid, scaled, stroked several times with a small
// offset for depth, and flood-filled. Greek keyboard letters (code page 737)
// are read as the Latin letters on the same keys.
#include <cstdint>
#include <string>
#include <string_view>

// Writes text with its baseline's left end at (x, y). size < 0 lets the depth
// run upward; |size| above 100 also selects a slant (see the .cpp). ratio:
// integer part the depth, fraction the letter spacing. colours = 100 outline +
// fill; shadow the colour of the depth passes, 0 for none. The text ends
// before x = 600: the scale is reduced to fit, and nothing is drawn when it
// cannot fit at a legible size.
void draw_stroke_text(std::string_view text, double size, double ratio, std::int32_t x,
                      std::int32_t y, std::int32_t colours, std::int32_t shadow);

// The Latin letter on the key of a Greek letter; any other character as it is.
char map_greek_key_to_latin(char c);

// Upper-cases the first n characters (never beyond the text's end): Latin small
// letters become capitals, Greek capitals Latin capitals, Greek small letters
// Latin small letters.
void upcase_greek_keys(std::string& text, int n);

// The stroke font's glyph index (1-48) of a character, 0 when it has none.
int stroke_glyph_index(char c);
