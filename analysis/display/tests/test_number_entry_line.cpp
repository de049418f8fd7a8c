// The number entry's editor and its reading of the typed line, without the screen.
#include <gtest/gtest.h>

#include <string>

#include "analysis/display/number_entry_line.hpp"

namespace display {
namespace {

// Types the text into a fresh editor and returns the line as the entry would parse it.
std::string typed_line(const std::string& typed) {
    EntryLineEditor editor;
    for (char c : typed) editor.apply_key(static_cast<unsigned char>(c));
    return std::string(editor.text());
}

TEST(NumberEntryLine, ParseTable) {
    struct Row {
        const char* typed;
        bool fwhm_mode;
        double first, second;
        bool fewer, had_point, fwhm_taken;
    };
    const Row rows[] = {
        {"100 200", false, 100.0, 200.0, false, false, false},
        {"100,200", false, 100.0, 200.0, false, false, false},
        {"1.5 2.5E1", false, 1.5, 25.0, false, true, false},
        {"5", false, 0.0, 0.0, true, false, false},         // one character is no input
        {"5x", false, 0.0, 0.0, true, false, false},        // nor is one that survives cleaning
        {"12..5 30", false, 12.0, 0.0, true, true, false},  // cut at the second point
        {"1e3", false, 1.0, 3.0, false, false, false},      // a lower-case e is a separator
        {"1E3", false, 1000.0, 0.0, true, false, false},    // only E brings an exponent
        {"100 keV", false, 100.0, 0.0, true, false, false}, // the unit's letters are dropped
        {"-3.5 +7", false, -3.5, 7.0, false, true, false},
        {"1 2 3", false, 1.0, 2.0, false, false, false},
        {"+-5 6", false, 0.0, 0.0, true, false, false},     // not a number: both zero
        {"E 6", false, 0.0, 0.0, true, false, false},
        {"", false, 0.0, 0.0, true, false, false},
        {"2", true, 2.0, 0.0, true, false, true},           // FWHM mode takes a single digit
        {"0.04", true, 0.04, 0.0, true, true, false},
        {"0.05", true, 0.05, 0.0, true, true, true},
        {"499", true, 499.0, 0.0, true, false, true},
        {"500", true, 500.0, 0.0, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const EnteredNumbers got = read_entered_numbers(typed_line(row.typed), row.fwhm_mode);
        EXPECT_DOUBLE_EQ(got.first, row.first);
        EXPECT_DOUBLE_EQ(got.second, row.second);
        EXPECT_EQ(got.fewer, row.fewer);
        EXPECT_EQ(got.had_point, row.had_point);
        EXPECT_EQ(got.fwhm_taken, row.fwhm_taken);
    }
}

TEST(NumberEntryLine, EditorKeys) {
    EntryLineEditor editor;
    EXPECT_EQ(editor.apply_key('1'), EntryLineEditor::Outcome::editing);
    editor.apply_key('2');
    editor.apply_key('x');
    editor.apply_key(kKeyBackspace);   // x gone
    editor.apply_key(kKeyLeft);        // acts as Backspace: 2 gone
    editor.apply_key('5');
    EXPECT_EQ(editor.text().substr(0, 4), " 15 ");
    EXPECT_EQ(editor.cursor(), 3);
    editor.apply_key(kKeyRight);       // a blank column
    editor.apply_key('7');
    EXPECT_EQ(editor.text().substr(0, 6), " 15 7 ");
    EXPECT_EQ(editor.apply_key(kKeyEnter), EntryLineEditor::Outcome::accept);
    EXPECT_EQ(editor.apply_key(kKeyEscape), EntryLineEditor::Outcome::cancel);
    EXPECT_EQ(editor.apply_key(1234), EntryLineEditor::Outcome::editing);  // other keys do nothing
    EXPECT_EQ(editor.cursor(), 5);
}

TEST(NumberEntryLine, BackspaceStopsAtTheFirstColumn) {
    EntryLineEditor editor;
    for (int i = 0; i < 3; ++i) editor.apply_key(kKeyDel);
    EXPECT_EQ(editor.cursor(), 1);
    EXPECT_EQ(editor.length(), 1);
    EXPECT_EQ(editor.at(1), ' ');
}

TEST(NumberEntryLine, TheThirtyNinthCharacterFillsTheLine) {
    EntryLineEditor editor;
    for (int i = 1; i <= 38; ++i) ASSERT_EQ(editor.apply_key('1'), EntryLineEditor::Outcome::editing) << i;
    EXPECT_EQ(editor.apply_key('1'), EntryLineEditor::Outcome::full);
    EXPECT_EQ(editor.cursor(), kEntryFullAt);
}

}  // namespace
}  // namespace display
