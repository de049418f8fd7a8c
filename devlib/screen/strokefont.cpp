/*
 * Draws text as outlined, filled letters with an optional shadow of shifted copies.
 * draw_stroke_text decodes size, ratio and colours, shrinks the scale to fit the line and calls
 * draw_stroke_glyph for each known character. That routine looks up the glyph's points through
 * kGlyphOffsets, converts them with to_screen, joins them with lines and flood-fills the front
 * copy. The count table, the point list and the ranges in first_piece all depend on positions in
 * kGlyphOrder, so a glyph added or moved there has to be changed in all of them.
 */
#include "devlib/screen/strokefont.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/screen.hpp"

namespace {

// The digits are not in numeric order: first_piece relies on 4, 6, 9, 0 and 8 standing together at
// places 43 to 47, counted from 1.
constexpr std::string_view kGlyphOrder = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,!:?;-=()+1235746908/";
constexpr int kGlyphCount = 48;

constexpr std::array<std::int16_t, kGlyphCount> kPointCounts = {
    11, 9, 18, 6, 14, 12, 19, 15, 10, 15, 14, 7, 11, 10, 8, 9, 7, 13, 24, 9, 11, 11, 12, 14, 12, 14,
    5, 10, 5, 5, 15, 5, 5, 5, 10, 10, 14,
    11, 16, 22, 20, 12, 12, 15, 15, 8, 14,
    4};

// Per glyph in order: its point count, then its points coded 100 x + y
// (x 0-10 to the right, y 0-14 upward from the baseline's left end).
constexpr std::array<std::int16_t, 601> kPointList = {
    11, 0, 400, 202, 204, 804, 800, 1000, 1010, 614, 414, 10,  // A
    9, 0, 800, 1002, 1006, 808, 1010, 1012, 814, 14,  // B
    18, 2, 200, 800, 1002, 1004, 804, 602, 402, 204, 210, 412, 612, 810, 1010, 1012, 814, 214, 12,  // C
    6, 0, 600, 1004, 1010, 614, 14,  // D
    14, 0, 1000, 1002, 402, 204, 206, 806, 808, 408, 210, 212, 1012, 1014, 14,  // E
    12, 0, 400, 202, 206, 806, 808, 408, 210, 212, 1012, 1014, 14,  // F
    19, 2, 200, 800, 1002, 1006, 606, 804, 602, 402, 204, 210, 412, 612, 810, 1010, 1012, 814, 214, 12,  // G
    15, 0, 400, 202, 206, 606, 804, 800, 1000, 1014, 814, 808, 408, 210, 212, 14,  // H
    10, 200, 800, 602, 612, 812, 814, 214, 412, 402, 202,  // I
    15, 200, 600, 802, 812, 1012, 1014, 214, 212, 412, 610, 604, 402, 204, 4, 2,  // J
    14, 0, 400, 202, 206, 800, 1000, 1002, 507, 1012, 1014, 814, 208, 212, 14,  // K
    7, 0, 1000, 802, 402, 204, 212, 14,  // L
    11, 0, 400, 202, 208, 505, 808, 800, 1000, 1014, 509, 14,  // M
    10, 0, 400, 202, 208, 1000, 1014, 614, 812, 806, 14,  // N
    8, 200, 800, 1002, 1012, 814, 214, 12, 2,  // O
    9, 0, 400, 202, 206, 806, 1008, 1012, 814, 14,  // P
    7, 200, 1000, 1012, 814, 214, 12, 2,  // Q
    13, 0, 400, 202, 206, 800, 1000, 1002, 606, 806, 1008, 1012, 814, 14,  // R
    24, 200, 800, 1002, 1006, 808, 408, 210, 412, 612, 810, 1010, 1012, 814, 214, 12, 8, 206, 606, 804, 602, 402, 204, 4, 2,  // S
    9, 400, 800, 602, 612, 1012, 1014, 14, 212, 412,  // T
    11, 200, 800, 1002, 1014, 814, 804, 602, 206, 212, 14, 2,  // U
    11, 400, 600, 1004, 1014, 814, 806, 604, 208, 212, 14, 4,  // V
    12, 200, 503, 800, 1002, 1014, 814, 804, 507, 204, 212, 14, 2,  // W
    14, 0, 400, 202, 505, 1000, 1004, 707, 1010, 1014, 509, 14, 10, 307, 4,  // X
    12, 400, 800, 602, 606, 1010, 1014, 814, 812, 509, 14, 10, 406,  // Y
    14, 200, 1000, 802, 402, 404, 1010, 1012, 814, 14, 12, 612, 610, 4, 2,  // Z
    5, 400, 600, 601, 502, 402,  // .
    10, 400, 500, 601, 603, 504, 404, 402, 502, 501, 401,  // ,
    5, 404, 604, 613, 514, 414,  // !
    5, 404, 604, 605, 506, 406,  // :
    15, 404, 604, 607, 910, 912, 714, 314, 112, 110, 310, 311, 412, 612, 711, 408,  // ?
    5, 404, 604, 605, 506, 406,  // ;
    5, 106, 906, 907, 808, 108,  // -
    5, 102, 902, 903, 804, 104,  // =
    10, 600, 800, 801, 503, 511, 813, 814, 614, 312, 302,  // (
    10, 200, 400, 702, 712, 414, 214, 213, 511, 503, 201,  // )
    14, 401, 601, 604, 904, 905, 806, 606, 608, 509, 409, 406, 106, 104, 404,  // +
    11, 200, 800, 602, 614, 414, 111, 110, 310, 411, 402, 202,  // 1
    16, 0, 1000, 802, 402, 1008, 1012, 814, 214, 12, 10, 210, 412, 612, 711, 709, 1,  // 2
    22, 200, 800, 1002, 1005, 807, 1009, 1012, 814, 214, 12, 10, 210, 412, 612, 810, 507, 804, 602, 402, 204, 4, 2,  // 3
    20, 200, 800, 1002, 1006, 808, 408, 210, 212, 1012, 814, 14, 8, 206, 606, 804, 602, 402, 204, 4, 2,  // 5
    12, 200, 600, 402, 404, 1010, 1012, 814, 14, 12, 612, 711, 206,  // 7
    12, 600, 1000, 802, 804, 1004, 1006, 808, 814, 614, 8, 4, 604,  // 4
    15, 200, 800, 1002, 1006, 808, 408, 210, 412, 812, 1010, 1012, 814, 214, 12, 2,  // 6
    15, 200, 800, 1002, 1012, 814, 214, 12, 8, 206, 606, 804, 602, 202, 4, 2,  // 9
    8, 200, 800, 1002, 1012, 814, 214, 12, 2,  // 0
    14, 200, 800, 1002, 1006, 808, 1010, 1012, 714, 314, 12, 10, 208, 6, 2,  // 8
    4, 100, 300, 914, 714,  // /
};

// The holes, eight points each (a shorter hole repeats its first point).
constexpr int kPieceCount = 14;
// The piece numbers are those first_piece returns: 1 is for A, 2 and 3 for B, 4 for D, 5 to 8 for
// O, P, Q and R, 9 to 12 for the digits 4, 6, 9 and 0, 13 and 14 for 8.
constexpr std::array<std::int16_t, kPieceCount * 8> kInnerPieces = {
    406, 806, 808, 511, 208, 406, 406, 406,  // 1
    408, 608, 810, 612, 212, 210, 408, 408,  // 2
    402, 602, 804, 606, 206, 204, 402, 402,  // 3
    402, 806, 808, 412, 212, 204, 402, 402,  // 4
    602, 804, 810, 612, 412, 210, 206, 602,  // 5
    408, 608, 810, 612, 212, 210, 408, 408,  // 6
    602, 606, 806, 810, 612, 412, 210, 206,  // 7
    408, 608, 810, 612, 212, 210, 408, 408,  // 8
    306, 606, 611, 207, 306, 306, 306, 306,  // 9
    402, 602, 804, 606, 206, 204, 402, 402,  // 10
    408, 808, 810, 612, 412, 210, 408, 408,  // 11
    402, 602, 804, 810, 612, 412, 210, 204,  // 12
    402, 602, 804, 606, 406, 204, 402, 402,  // 13
    409, 609, 811, 612, 412, 211, 409, 409,  // 14
};

// Each glyph's stored count must match the count table; with these tables it
// is checked once, by the compiler.
constexpr bool point_list_matches_counts() {
    std::size_t offset = 0;
    for (int k = 0; k < kGlyphCount; ++k) {
        // The bound is tested first, so a wrong count gives false instead of a read past the list.
        if (offset >= kPointList.size() || kPointList[offset] != kPointCounts[k]) return false;
        offset += 1 + static_cast<std::size_t>(kPointCounts[k]);
    }
    // Entries left over after the last glyph count as a mismatch too.
    return offset == kPointList.size();
}
static_assert(point_list_matches_counts(), "stroke font point list and count table disagree");

constexpr std::array<std::size_t, kGlyphCount> glyph_offsets() {
    std::array<std::size_t, kGlyphCount> offsets{};
    std::size_t offset = 0;
    for (int k = 0; k < kGlyphCount; ++k) {
        // Skips the stored count: A's points start at 1 and, after its 11 points, B's at 13.
        offsets[k] = offset + 1;
        offset += 1 + static_cast<std::size_t>(kPointCounts[k]);
    }
    return offsets;
}
constexpr std::array<std::size_t, kGlyphCount> kGlyphOffsets = glyph_offsets();

// The first hole of glyph k (1-based), 0 for none.
int first_piece(int k) {
    int piece = 0;
    if (k >= 1 && k <= 4) piece = k;
    else if (k >= 15 && k <= 18) piece = k - 10;
    else if (k >= 43 && k <= 48) piece = k - 34;
    // C and the slash fall into the ranges above but have no hole. They come out as 3 and 14, the
    // second holes of B and 8, and are dropped here.
    if (piece < 1 || piece > 13 || piece == 3) return 0;
    return piece;
}

// B and 8 have two holes: their first piece is followed by the next one.
bool piece_has_follower(int piece) { return piece == 2 || piece == 13; }
// These two holes use all eight places without returning to their first point, so stroke_piece
// adds the closing line.
bool piece_is_closed(int piece) { return piece == 7 || piece == 12; }

// In code page order, so code - 0x80 is the index. These letters differ from those of
// map_greek_to_symbol_letter: theta, 0x87, is U here and Q there.
constexpr std::string_view kGreekCapitals = "ABGDEZHUIKLMNJOPRSTYFXCV";
constexpr std::string_view kGreekSmall = "abgdezhuiklmnjoprstyfxcvw";

// Code page 737 codes of the small letters, in the order of kGreekSmall.
constexpr std::array<unsigned char, 25> kGreekSmallCodes = {
    0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4,
    0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xE0, 0xAA};

// Settings shared by all glyphs of one text: pixels per font unit, the sideways and vertical shift
// per depth pass, the extra passes, and the distance of the fill seed from the first point.
struct StrokeGeometry {
    double scale = 0.0;   // S
    double slant = 1.0;   // s
    int direction = 1;    // d
    int depth = 0;        // P
    int seed_offset = 0;  // Q
};

struct Pixel {
    int x = 0, y = 0;
};

// Font y runs upward and screen y downward, hence the subtraction. Code 614 at scale 2 and base
// (50, 100) lands on (62, 72) in pass 0; each further pass moves it by slant and direction.
Pixel to_screen(std::int16_t code, const StrokeGeometry& g, int pass, int base_x, int base_y) {
    const int gx = code / 100;
    const int gy = code % 100;
    return {static_cast<int>(gx * g.scale + pass * g.slant + base_x),
            static_cast<int>(base_y - gy * g.scale + pass * g.direction)};
}

void stroke_piece(int piece, const StrokeGeometry& g, int pass, int base_x, int base_y) {
    const std::size_t first = static_cast<std::size_t>(piece - 1) * 8;
    const Pixel start = to_screen(kInnerPieces[first], g, pass, base_x, base_y);
    platform::move_to(start.x, start.y);
    for (std::size_t i = 1; i < 8; ++i) {
        const Pixel p = to_screen(kInnerPieces[first + i], g, pass, base_x, base_y);
        platform::line_to(p.x, p.y);
    }
    if (piece_is_closed(piece)) platform::line_to(start.x, start.y);
}

// One glyph (k 1-based) with its depth passes and fill.
void draw_stroke_glyph(int k, const StrokeGeometry& g, int base_x, int y, int outline, int fill,
                       int shadow) {
    const char c = kGlyphOrder[static_cast<std::size_t>(k - 1)];
    // The comma hangs two font units below the baseline. Its seed is raised by the same amount,
    // out of the thin tail into the head.
    const int lowering = (c == ',') ? static_cast<int>(2 * g.scale) : 0;
    const int base_y = (c == ',') ? static_cast<int>(y + 2 * g.scale) : y;
    // Depth 3 at scale 2 gives five shadow copies behind the front one. The 0.001 keeps a sum just
    // under a whole number from losing a pass; without a shadow only pass 0 is drawn.
    const int passes = shadow == 0 ? 0 : static_cast<int>(g.depth + g.scale + 0.001);
    const std::size_t first = kGlyphOffsets[static_cast<std::size_t>(k - 1)];
    const std::size_t count = static_cast<std::size_t>(kPointCounts[static_cast<std::size_t>(k - 1)]);

    platform::set_colour(shadow);
    Pixel seed;
    // Counts down so that the front outline is drawn last, over the shadow copies.
    for (int pass = passes; pass >= 0; --pass) {
        const Pixel start = to_screen(kPointList[first], g, pass, base_x, base_y);
        if (pass == 0) {
            platform::set_colour(outline);
            // The seed lies about one font unit right of and above the first point, inside the
            // stroke.
            seed = {start.x + g.seed_offset, start.y - g.seed_offset};
            // W starts at (2, 0) with an edge rising to (5, 3), so the usual seed at (3, 1) would
            // sit on that edge; one pixel up clears it.
            if (c == 'W') seed.y -= 1;
            if (c == ',') seed.y -= lowering;
            // The stroke of the bracket narrows to the right, from about 2.3 units high at x = 6
            // to 1.7 at x = 7, so the seed stays above the first point.
            if (c == '(') seed.x = start.x;
        }
        platform::move_to(start.x, start.y);
        for (std::size_t i = 1; i < count; ++i) {
            const Pixel p = to_screen(kPointList[first + i], g, pass, base_x, base_y);
            platform::line_to(p.x, p.y);
        }
        // The point lists do not repeat their first point, so the outline is closed here.
        platform::line_to(start.x, start.y);
        for (int piece = first_piece(k); piece != 0;) {
            stroke_piece(piece, g, pass, base_x, base_y);
            piece = piece_has_follower(piece) ? piece + 1 : 0;
        }
    }
    if (g.scale >= 1.0) {
        platform::set_colour(fill);
        // The fill spreads until it meets the outline colour, so the outline and its holes must be
        // drawn and closed before this.
        platform::flood_fill(seed.x, seed.y, outline);
    }
}

// The lower part that completes a composite character, 0 for none.
char completing_glyph(char c) {
    // The stored shapes of these characters are only one part; the glyph returned adds the other.
    // For the equals sign the stored bar spans heights 2 to 4 and the minus adds the one at 6 to
    // 8.
    switch (c) {
        case '!':
        case ':':
        case '?': return '.';
        case ';': return ',';
        case '=': return '-';
        default: return 0;
    }
}

bool is_blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

// Counts from 1 so that 0 can mean no glyph. Small letters are not in the order string and give 0.
int stroke_glyph_index(char c) {
    const std::size_t at = kGlyphOrder.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

char map_greek_key_to_latin(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x98) {
        if (code >= 0x80 && code <= 0x97) return kGreekCapitals[code - 0x80];
        return c;
    }
    // The small letters need a search because their codes are not in one run: 0xAA, the final
    // sigma, interrupts them and omega is 0xE0.
    for (std::size_t i = 0; i < kGreekSmallCodes.size(); ++i) {
        if (kGreekSmallCodes[i] == code) return kGreekSmall[i];
    }
    return c;
}

void upcase_greek_keys(std::string& text, int n) {
    // A negative n counts as 0, and an n beyond the text stops at its end.
    const std::size_t limit = std::min(text.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < limit; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code > 122) text[i] = map_greek_key_to_latin(text[i]);
        if (code >= 97 && code <= 122) text[i] = static_cast<char>(code - 32);
    }
}

// size: sign sets the depth direction; for |size| > 100, N = |size| div 100
// selects the slant (N - 11) / 10 and the rest is the scale.
void draw_stroke_text(std::string_view text, double size, double ratio, std::int32_t x,
                      std::int32_t y, std::int32_t colours, std::int32_t shadow) {
    StrokeGeometry g;
    if (size < 0) g.direction = -1;
    double magnitude = std::fabs(size);
    if (magnitude > 100.0) {
        // A size of 1302.5 gives n = 13, slant 0.2 and scale 2.5. An n below 11 makes the slant
        // negative, so the shadow leans left.
        const int n = static_cast<int>(magnitude / 100.0);
        magnitude -= 100.0 * n;
        g.slant = (n - 11) * 0.1;
    }
    g.scale = std::fabs(magnitude);
    g.depth = static_cast<int>(ratio);
    // The fraction of ratio is the gap between glyphs in glyph widths: 3.4 means depth 3 and gap
    // 0.4, while 3.05 is under 0.1 and takes 0.5.
    double spacing = ratio - g.depth;
    if (spacing > 1.0 || spacing < 0.1) spacing = 0.5;
    // Empty text counts as blank too, so length is at least 1 below and the fit never divides by
    // zero.
    if (is_blank(text) || g.scale < 0.5) return;

    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    std::string upper(text.substr(0, length));
    upcase_greek_keys(upper, static_cast<int>(length));

    // The scale at which the text ends at x = 600, at most 20. Ten characters from x = 100 with
    // spacing 0.5 give 500 / 150, about 3.3; the scale asked for is only ever reduced.
    const double fitted = std::min((600.0 - x) / ((1.0 + spacing) * static_cast<double>(length) * 10.0), 20.0);
    g.scale = std::min(g.scale, fitted);
    // A start at or right of x = 600 gives no room (or a negative scale that
    // would mirror the glyphs): draw nothing then.
    if (g.scale < 0.5) return;
    // Taken from the fitted scale, so it has to follow the reduction above.
    g.seed_offset = static_cast<int>(std::lround(g.scale));
    const int advance = static_cast<int>((1.0 + spacing) * g.scale * 10.0);

    // 1204 means outline 12 and fill 4; an outline of 0 takes the fill colour.
    int outline = colours / 100;
    const int fill = colours % 100;
    if (outline == 0) outline = fill;
    if (outline == 0 && fill == 0) return;
    // An outline in the shadow's colour would merge with the shadow, so it changes to 7, or to the
    // fill colour if it was 7 already.
    if (shadow != 0 && shadow == outline) outline = (outline == 7) ? fill : 7;

    for (std::size_t i = 0; i < length; ++i) {
        const int k = stroke_glyph_index(upper[i]);
        // Blanks and unknown characters draw nothing but keep their place, since base_x follows
        // from i.
        if (k == 0) continue;
        const int base_x = x + static_cast<int>(i) * advance;
        draw_stroke_glyph(k, g, base_x, y, outline, fill, shadow);
        if (const char lower = completing_glyph(upper[i]); lower != 0) {
            draw_stroke_glyph(stroke_glyph_index(lower), g, base_x, y, outline, fill, shadow);
        }
    }
}
