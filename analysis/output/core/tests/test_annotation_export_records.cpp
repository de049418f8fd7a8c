// The annotation records and their PostScript: the record layout, the
// labels' turned page, lines, markers, free texts, and cancelled items.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/output/core/annotation_export_records.hpp"
#include "analysis/output/core/annotation_records.hpp"

namespace {

using Lines = std::vector<std::string>;

char no_greek(char c) { return c; }

// Stands in for the marker symbol's path: its arguments on one line.
void marker_arguments(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t type, std::ostream& out) {
    out << "marker " << x << " " << y << " " << r << " " << type << "\r\n";
}

// Runs the whole export on the given records and cuts its output at CR LF. A last record without
// that ending is reported by EXPECT_NE, since ASSERT_NE cannot be used in a function that returns
// a value.
Lines exported(const std::vector<std::string>& labels, const std::vector<std::string>& texts) {
    std::ostringstream out;
    output::AnnotationExportInput input;
    input.labels = labels;
    input.texts = texts;
    input.symbol_letter = no_greek;
    input.write_marker = marker_arguments;
    output::write_annotation_export(input, out);
    Lines lines;
    std::string all = out.str(), line;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "record without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(AnnotationRecords, FixedColumnLayout) {
    // A free text "AB" marked at (200, 300): anchor (200, 290).
    EXPECT_EQ(output::annotation_text_record(200, 290, "AB"), "  206  298 AB");
    EXPECT_EQ(output::annotation_text_record(200, 290, "   "), "  206  298  ");
    // The first x carries 1000 more (300 gives 1300); the other three numbers stay as they are, so
    // reading gives 300 and 150 back as third and fourth.
    EXPECT_EQ(output::annotation_line_record(300, 200, 300, 150), " 1300  200   300  150");
    // The 6 added to a text record's x is added here too, then the sign is turned: 298 + 6 = 304,
    // written -304.
    EXPECT_EQ(output::annotation_cancel_record(298), " -304");
    const auto line = output::read_annotation_record(" 1300  200   300  150");
    EXPECT_TRUE(line.is_line());
    EXPECT_EQ(line.third, 300);
    EXPECT_EQ(line.fourth, 150);
    EXPECT_TRUE(output::read_annotation_record(" -304").is_cancel());
}

TEST(AnnotationExport, NothingWithoutRecords) { EXPECT_TRUE(exported({}, {}).empty()); }

TEST(AnnotationExport, LabelWithMarkerAndLineInTheTurnedPage) {
    // Label "1" and F1 at (300, 200), its line to (300, 150).
    const Lines lines = exported({" 1300  200   300  150", "  304  203 1\x10"}, {});
    // The turns add up to nothing (90 - 90 + 90 - 180 + 180 - 90 = 0), so the page is left as it
    // was found. The line width goes to 0.4 for the label's line and back to 1 after its stroke.
    // The text is shown as "1" alone, because the blanks in the marker's place end the string and
    // are dropped.
    const Lines expected = {
        "  90 rotate",
        "/Helvetica findfont  12 scalefont setfont",
        " 0.4 setlinewidth",
        "  -90 rotate",
        // (301, 150) and (301, 200) on the page, the first point with 924.
        "  281  624 mt   281  579 lt",
        "   90 rotate",
        " stroke",
        " 1 setlinewidth",
        // The marker of character 2: mx = 304 - 4, my = 203 - 17.4 - 0.5.
        " -180 rotate",
        "marker 279 -590 3 1",
        " 180 rotate",
        "  582 -284 mt",
        " (1) show",
        " -90 rotate",
    };
    EXPECT_EQ(lines, expected);
}

TEST(AnnotationExport, FreeTextsStayUprightAndCancelledItemsAreNotDrawn) {
    const Lines lines = exported({}, {"  206  298 10{^-3}", " -106", "  106  108 \x11 x"});
    // Positions are scaled by 0.8: 100 pixels from x 206 to 106 are 80 units from 205 to 125, and
    // 190 pixels from y 298 to 108 are 152 units from 507 to 659. The raised part goes up by 5.16
    // and down by the same, so the baseline returns. The cancel record adds no line, and the
    // marker leaves two blanks before " x", which makes three.
    const Lines expected = {
        "/Helvetica findfont  12 scalefont setfont",
        "  205  507 mt",
        "/Helvetica findfont 12 scalefont setfont",
        "(10) show",
        "0   5.16 rmoveto",
        "/Helvetica findfont  8 scalefont setfont",
        "(-) show",
        "/Helvetica findfont  8 scalefont setfont",
        "(3) show",
        "1  -5.16 rmoveto",
        // F2 as character 1 of a free text: mx = 9 + 106, my = 108 - 4.
        " -90 rotate",
        "marker 131 -663 3 2",
        " 90 rotate",
        "  125  659 mt",
        "/Helvetica findfont  12 scalefont setfont",  // not left at 8 by the raised part
        " (   x) show",
    };
    EXPECT_EQ(lines, expected);
}

TEST(AnnotationExport, EveryPlainTextAfterARichOneIsInTheNormalFont) {
    // Two blanks stand before 12: the font line inside a rich text has one, so the count below
    // leaves it out.
    const std::string font = "/Helvetica findfont  12 scalefont setfont";
    struct Case {
        const char* what;
        std::vector<std::string> labels, texts;
        std::size_t plain_texts;
    };
    const std::vector<Case> cases = {
        {"a Greek letter, then a plain text", {}, {"  106  108 X\x98", "  206  108 abc"}, 1},
        {"a raised part, then a plain text", {}, {"  106  108 10{^-3}", "  206  108 abc"}, 1},
        {"two plain texts after a Greek label", {"  304  203 X\x98", "  404  203 1", "  504  203 2"}, {}, 2},
    };
    for (const Case& c : cases) {
        const Lines lines = exported(c.labels, c.texts);
        std::string current;
        std::size_t plain = 0;
        for (const std::string& line : lines) {
            if (line.find("setfont") != std::string::npos) current = line;
            // A plain text's show line starts with a blank, a rich run's with the parenthesis
            // itself, so this picks out the plain ones and checks the font last set before them.
            if (line.rfind(" (", 0) == 0 && line.ends_with(") show")) {
                ++plain;
                EXPECT_EQ(current, font) << c.what << ": " << line;
            }
        }
        EXPECT_EQ(plain, c.plain_texts) << c.what;
        // The pass's font line, and once more after the rich text only.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), font), 2) << c.what;
    }
}

TEST(AnnotationExport, PlainTextsAreEscaped) {
    struct Case {
        std::string text, shown;
    };
    // A parenthesis or backslash gets a backslash before it; a bare ")" would end the PostScript
    // string and the rest would be read as operators.
    const std::vector<Case> cases = {
        {"a)b", " (a\\)b) show"},
        {"x\\", " (x\\\\) show"},
        {"((", " (\\(\\() show"},
        {"a) show erasepage (", " (a\\) show erasepage \\() show"},
        {"|", " (|) show"},  // code 124 alone is plain
    };
    for (const Case& c : cases) {
        const Lines lines = exported({}, {"  106  108 " + c.text});
        ASSERT_EQ(lines.size(), 3u) << c.text;
        EXPECT_EQ(lines[2], c.shown) << c.text;
    }
}

TEST(AnnotationExport, TwelveMarkersInThirtySixCharactersFillFortyEight) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "ab\x10";
    const Lines lines = exported({}, {"  106  108 " + text});
    std::string shown;
    for (int i = 0; i < 12; ++i) shown += "ab  ";
    ASSERT_FALSE(lines.empty());
    // A marker takes two blanks, so three characters become four: 12 x 4 = 48, less the two blanks
    // at the end, is 46.
    EXPECT_EQ(lines.back(), " (" + shown.substr(0, 46) + ") show");  // trailing blanks dropped
    int markers = 0;
    for (const auto& line : lines) markers += line.rfind("marker", 0) == 0;
    EXPECT_EQ(markers, 12);
}

}  // namespace
