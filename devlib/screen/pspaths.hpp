#pragma once
// PostScript twins of the library's screen elements: the chamfered panel
// outline, the marker symbols and the Symbol-font letter of a Greek character.
// The routines keep no state; each writes whole records to the stream given.
// The records use the prolog's `mt` (moveto) and `lt` (lineto).
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// One record of a PostScript stream: the text and the line end (CR LF).
void write_postscript_record(std::ostream& out, std::string_view record);

// One path item: the two coordinates in 5 columns each, then the operator text (" mt", " lt").
std::string postscript_path_item(std::int32_t first, std::int32_t second, std::string_view op);

// Panel outline with the screen panel's chamfer of 2, corners already in page
// coordinates: four records.
void write_postscript_panel_outline(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                    std::int16_t y2, std::ostream& out);

// Marker symbol (types 1-10 of the screen markers; 0 and others write nothing):
// a path record and a paint record. Every point is written as the pair
// (y-derived, x-derived), for a page turned by 90 degrees.
void write_postscript_marker(std::int16_t x, std::int16_t y, std::int16_t r,
                             std::int16_t type, std::ostream& out);

// The Latin letter that selects a code page 737 Greek letter in the Symbol
// font; any other character comes back unchanged.
char map_greek_to_symbol_letter(char c);
