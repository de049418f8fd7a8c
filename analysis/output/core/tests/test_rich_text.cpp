// Annotation texts as PostScript: plain and rich texts, raised and lowered
// parts, Greek runs, the h-bar, and texts that try to break out of a string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/output/core/rich_text.hpp"

namespace {

using Lines = std::vector<std::string>;

// Alpha and beta of code page 737 select a and b in the Symbol font.
char test_symbol_letter(char c) {
    if (static_cast<unsigned char>(c) == 0x98) return 'a';
    if (static_cast<unsigned char>(c) == 0x99) return 'b';
    return c;
}

const std::string helvetica12 = "/Helvetica findfont 12 scalefont setfont";
const std::string helvetica8 = "/Helvetica findfont  8 scalefont setfont";
const std::string symbol12 = "/Symbol  findfont 12 scalefont setfont";
const std::string symbol8 = "/Symbol  findfont  8 scalefont setfont";

Lines rich(const std::string& text, int size = 12) { return output::rich_text_records(text, size, test_symbol_letter); }

TEST(RichText, RaisedPartInTheSmallSize) {
    EXPECT_EQ(rich("10{^-3}"), (Lines{helvetica12, "(10) show", "0   5.16 rmoveto", helvetica8, "(-) show", helvetica8,
                                      "(3) show", "1  -5.16 rmoveto"}));
}

TEST(RichText, TableOfSpecialCharacters) {
    const std::string alpha = "\x98", beta = "\x99";
    struct Case {
        std::string text;
        Lines records;
    };
    const std::vector<Case> cases = {
        {"H{_2}O", {helvetica12, "(H) show", "0  -3.36 rmoveto", helvetica8, "(2) show", "1   3.36 rmoveto",
                    helvetica12, "(O) show"}},
        {"|}", {"gsave", helvetica12, "-1   4.80 rmoveto -40 rotate", "(/) show", "grestore", helvetica12, "(h) show",
                helvetica12, "(}) show"}},
        {alpha + beta + "-ray", {symbol12, "(ab) show", helvetica12, "(-ray) show"}},
        {"E{^" + alpha + "}", {helvetica12, "(E) show", "0   5.16 rmoveto", symbol8, "(a) show", "1  -5.16 rmoveto"}},
        {"(a)}", {helvetica12, "(\\(a\\)}) show"}},
        // The caret at the start has no character before it to drop.
        {"^2}x", {"0   5.16 rmoveto", helvetica8, "(2) show", "1  -5.16 rmoveto", helvetica12, "(x) show"}},
        // A raised part without its closing brace runs to the end.
        {"a{^bc", {helvetica12, "(a) show", "0   5.16 rmoveto", helvetica8, "(b) show", helvetica8, "(c) show",
                   "1  -5.16 rmoveto"}},
        // An escape inside a raised part is one character, shown once.
        {"{^()}", {"0   5.16 rmoveto", helvetica8, "(\\() show", helvetica8, "(\\)) show", "1  -5.16 rmoveto"}},
        {"x\\}", {helvetica12, "(x\\\\}) show"}},
    };
    for (const Case& c : cases) EXPECT_EQ(rich(c.text), c.records) << c.text;
}

TEST(RichText, LongTextsAreCutBetweenCharactersNeverInsideAnEscape) {
    // 47 parentheses and a brace: 48 characters, 94 after escaping; 32 whole escapes fit in 64.
    const Lines records = rich(std::string(47, '(') + "}");
    ASSERT_EQ(records.size(), 2u);
    std::string expected = "(";
    for (int i = 0; i < 32; ++i) expected += "\\(";
    EXPECT_EQ(records[1], expected + ") show");
}

TEST(RichText, SizesOtherThanTwelve) {
    EXPECT_EQ(rich("a{^2}", 20), (Lines{"/Helvetica findfont 20 scalefont setfont", "(a) show", "0   8.60 rmoveto",
                                        "/Helvetica findfont 14 scalefont setfont", "(2) show", "1  -8.60 rmoveto"}));
}

}  // namespace
