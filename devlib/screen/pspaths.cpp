/*
 * Turns panel outlines and markers into PostScript text and maps Greek characters to Symbol
 * letters through two tables. The drawing routines join formatted points into path strings and
 * send them out record by record, with the stroke or fill record last, since that paints the path
 * built before it.
 */
#include "devlib/screen/pspaths.hpp"

#include <array>
#include <string>
#include <utility>

#include "devlib/util/records.hpp"

namespace {

// The code is unsigned because the table values lie above 127, where a signed char would be
// negative and never match.
struct SymbolPair {
    unsigned char code;
    char letter;
};

// Capitals of code page 737 (codes below 0x98).
constexpr std::array<SymbolPair, 24> kCapitals{{
    {0x80, 'A'}, {0x81, 'B'}, {0x95, 'C'}, {0x83, 'D'}, {0x84, 'E'}, {0x94, 'F'},
    {0x82, 'G'}, {0x86, 'H'}, {0x88, 'I'}, {0x89, 'K'}, {0x8A, 'L'}, {0x8B, 'M'},
    {0x8C, 'N'}, {0x8E, 'O'}, {0x8F, 'P'}, {0x87, 'Q'}, {0x90, 'R'}, {0x91, 'S'},
    {0x92, 'T'}, {0x93, 'U'}, {0x97, 'W'}, {0x8D, 'X'}, {0x96, 'Y'}, {0x85, 'Z'},
}};

// Small letters (codes from 0x98). The accented iota and omega select the
// variant theta (J) and variant phi (j); the final sigma the variant sigma (V).
constexpr std::array<SymbolPair, 27> kSmallLetters{{
    {0x98, 'a'}, {0x99, 'b'}, {0xAE, 'c'}, {0x9B, 'd'}, {0x9C, 'e'}, {0xAD, 'f'},
    {0x9A, 'g'}, {0x9E, 'h'}, {0xA0, 'i'}, {0xE5, 'J'}, {0xE9, 'j'}, {0xA1, 'k'},
    {0xA2, 'l'}, {0xA3, 'm'}, {0xA4, 'n'}, {0xA6, 'o'}, {0xA7, 'p'}, {0x9F, 'q'},
    {0xA8, 'r'}, {0xA9, 's'}, {0xAB, 't'}, {0xAC, 'u'}, {0xAA, 'V'}, {0xE0, 'w'},
    {0xA5, 'x'}, {0xAF, 'y'}, {0x9D, 'z'},
}};

}  // namespace

std::string postscript_path_item(std::int32_t first, std::int32_t second, std::string_view op) {
    return rec::I(first, 5) + rec::I(second, 5) + std::string(op);
}

void write_postscript_record(std::ostream& out, std::string_view record) {
    // The line end is written out in full, so the stream should be binary: Windows text mode would
    // add a second CR.
    out << record << "\r\n";
}

void write_postscript_panel_outline(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                    std::int16_t y2, std::ostream& out) {
    // The cuts point inward only for x1 < x2 and y1 < y2. Corners (10, 20) and (100, 80) give 100
    // 22, 98 20, 12 20, 10 22, 10 78, 12 80, 98 80, 100 78 and back to 100 22.
    write_postscript_record(out, postscript_path_item(x2, y1 + 2, " mt"));
    write_postscript_record(out, postscript_path_item(x2 - 2, y1, " lt") + postscript_path_item(x1 + 2, y1, " lt") +
                                     postscript_path_item(x1, y1 + 2, " lt") + postscript_path_item(x1, y2 - 2, " lt"));
    write_postscript_record(out, postscript_path_item(x1 + 2, y2, " lt") + postscript_path_item(x2 - 2, y2, " lt") +
                                     postscript_path_item(x2, y2 - 2, " lt") + postscript_path_item(x2, y1 + 2, " lt"));
    write_postscript_record(out, " stroke");
}

void write_postscript_marker(std::int16_t x, std::int16_t y, std::int16_t r_given,
                             std::int16_t type, std::ostream& out) {
    if (type < 1 || type > 10) return;
    // Triangles and diamonds come out one unit larger than asked; squares and circles keep the
    // given size.
    const int r = (type >= 3 && type <= 8) ? r_given + 1 : r_given;
    const int xl = x - r, xh = x + r, yl = y - r, yh = y + r;
    std::string path;
    // Two types share each shape, the odd one filled and the even one stroked: type 7 gives (7 +
    // 1) / 2 = 4, a filled diamond.
    switch ((type + 1) / 2) {
        case 1:  // square
            path = postscript_path_item(yl, xl, " mt") + postscript_path_item(yh, xl, " lt") + postscript_path_item(yh, xh, " lt") +
                   postscript_path_item(yl, xh, " lt") + postscript_path_item(yl, xl, " lt");
            break;
        case 2:  // triangle up
            path = postscript_path_item(yl, x, " mt") + postscript_path_item(yh, xl, " lt") + postscript_path_item(yh, xh, " lt") +
                   postscript_path_item(yl, x, " lt");
            break;
        case 3:  // triangle down
            path = postscript_path_item(yh, x, " mt") + postscript_path_item(yl, xl, " lt") + postscript_path_item(yl, xh, " lt") +
                   postscript_path_item(yh, x, " lt");
            break;
        case 4:  // diamond
            path = postscript_path_item(yl, x, " mt") + postscript_path_item(y, xl, " lt") + postscript_path_item(yh, x, " lt") +
                   postscript_path_item(y, xh, " lt") + postscript_path_item(yl, x, " lt");
            break;
        default:  // circle
            // arc draws a line from the current point to its start, so the path first moves to the
            // point at angle 0, (y + r, x).
            path = postscript_path_item(yh, x, " mt") + rec::I(y, 5) + rec::I(x, 5) + rec::I(r, 5) +
                   " 0 360 arc";
            break;
    }
    write_postscript_record(out, path);
    write_postscript_record(out, type % 2 == 0 ? " stroke" : " fill  ");
}

char map_greek_to_symbol_letter(char c) {
    const auto code = static_cast<unsigned char>(c);
    auto find_in = [&](const auto& table) -> char {
        for (const auto& pair : table) {
            if (pair.code == code) return pair.letter;
        }
        return c;
    };
    // Plain ASCII also goes to kCapitals, finds no code below 0x80 there and comes back unchanged.
    return code < 0x98 ? find_in(kCapitals) : find_in(kSmallLetters);
}
