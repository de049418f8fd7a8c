#pragma once
// Reads a text off the screen: the glyph text routine renders the expected
// text alone on a black screen in a headless child, and the region it covers
// is compared with the same region of the screen under test, pixel by pixel,
// on whether each pixel has the text's colour. A wrong digit, a missing
// decimal or a shifted label differs in dozens of pixels; what lies around
// the text (frames, curves, the box behind it) does not count, as long as it
// is not of the text's colour inside the text's cells.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "analysis/display/glyph_text.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "platform/tests/png_reader.hpp"

namespace screen_text {

using platform::png_test::IndexedImage;

inline constexpr int kWhite = 15;
// The two glyph fonts: the text font of labels and messages (draw_glyph_text)
// and the 8 x 8 cell font (draw_boxed_glyph_text, horizontal, no box).
enum class Font { text, cell };

// The text font's glyph rows lie within 14 of the 16 rows of a text line: the
// two below them may hold a frame (the message line's outline).
inline constexpr int kCellWidth = 8;
inline int rows_of(Font font) { return font == Font::text ? 14 : 8; }

// The text drawn by the font's routine at (x, y) in `colour`, on black.
inline const IndexedImage& reference_rendering(const std::string& text, int x, int y, int colour, Font font) {
    static std::map<std::tuple<std::string, int, int, int, Font>, IndexedImage> made;
    const auto key = std::make_tuple(text, x, y, colour, font);
    if (auto found = made.find(key); found != made.end()) return found->second;
    const headless_test::ChildRun run = headless_test::run_headless("", [&](std::ostream&) {
        const int n = static_cast<int>(text.size());
        if (font == Font::text) {
            display::draw_glyph_text(headless_test::screen_fonts(), text, n, x, y, colour);
        } else {
            display::draw_boxed_glyph_text(headless_test::screen_fonts(), static_cast<std::int16_t>(x),
                                           static_cast<std::int16_t>(y), text, n, 0, static_cast<std::int16_t>(colour));
        }
    });
    return made.emplace(key, run.screen).first->second;
}

// Whether the screen shows `text` at (x, y) in the font and colour given, as
// the font's routine puts it there; on failure, how many pixels differ and a
// picture of the region (# text colour, . other) on both.
inline ::testing::AssertionResult shows_text(const IndexedImage& screen, int x, int y, const std::string& text,
                                             int colour = kWhite, Font font = Font::text) {
    if (!screen.ok) return ::testing::AssertionFailure() << "no screen image";
    const IndexedImage& reference = reference_rendering(text, x, y, colour, font);
    if (!reference.ok) return ::testing::AssertionFailure() << "no reference rendering";
    const int x2 = x + kCellWidth * static_cast<int>(text.size()), y2 = y + rows_of(font);
    int differing = 0, lit = 0;
    std::ostringstream picture;
    for (int row = y; row < y2; ++row) {
        std::string seen, wanted;
        for (int column = x; column < x2; ++column) {
            const bool want = reference.index_at(column, row) == colour;
            const bool have = screen.index_at(column, row) == colour;
            lit += want;
            differing += want != have;
            wanted += want ? '#' : '.';
            seen += have ? '#' : '.';
        }
        picture << wanted << "  " << seen << '\n';
    }
    if (lit == 0 && !text.empty() && text.find_first_not_of(' ') != std::string::npos)
        return ::testing::AssertionFailure() << "the reference of \"" << text << "\" has no pixels (fonts missing?)";
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from \"" << text << "\" at (" << x << ", "
                                         << y << "); expected left, screen right:\n"
                                         << picture.str();
}

}  // namespace screen_text
