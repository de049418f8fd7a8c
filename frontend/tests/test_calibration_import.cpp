/*
 * Checks how calibration texts come out of a spectrum file: the words of its second line replace
 * the texts for a, b and c, a file without such a line gives an error text, and the dialog's
 * filter string splits into descriptions and patterns. The first two tests run over tables, and a
 * failed check there prints the line or file name it came from.
 */
#include "frontend/core/calibration_import.hpp"

#include <gtest/gtest.h>

#include "frontend/core/file_filter.hpp"
#include "platform/tests/temp_folder.hpp"

namespace {

using frontend::CalibrationTexts;

// Missing words are not treated alike: a and b keep their old text, but c becomes "0". A comma
// does not part words. The last literal is written in two pieces because \x0b would otherwise take
// in the 2 as a further hex digit.
TEST(CalibrationImport, WordsOfTheSecondLineReplaceABAndC) {
    const struct {
        const char* line;
        CalibrationTexts expected;
    } cases[] = {
        {"  1.25  0.5001  1.2E-07", {"1.25", "0.5001", "1.2E-07"}},
        {"-3.1\t0.25", {"-3.1", "0.25", "0"}},
        {"7", {"7", "b", "0"}},  // one word changes a only
        {"1.5,0.5,0", {"1.5,0.5,0", "b", "0"}},
        {"1 2 3 4 5", {"1", "2", "3"}},
        {"", {"a", "b", "0"}},
        {"1\x0b" "2\x7f", {"1", "2\x7f", "0"}},
    };
    for (const auto& c : cases) {
        CalibrationTexts texts{"a", "b", "c"};
        frontend::apply_calibration_words(frontend::split_words(c.line), texts);
        EXPECT_EQ(texts.a, c.expected.a) << c.line;
        EXPECT_EQ(texts.b, c.expected.b) << c.line;
        EXPECT_EQ(texts.c, c.expected.c) << c.line;
    }
}

TEST(CalibrationImport, ReadsLineTwoOrSaysWhyNot) {
    testing_support::TempFolder folder;
    folder.write("good.sth", "4096 2.2\r\n1.5 0.5 0\r\n1 2 3\r\n");
    folder.write("last.sth", "4096\nno line end");
    folder.write("short.sth", "4096 2.2\r\n");
    folder.write("empty.sth", "");
    std::filesystem::create_directory(folder.path() / "folder.sth");
    const struct {
        const char* name;
        frontend::SecondLine expected;
    } cases[] = {
        {"good.sth", {"", "1.5 0.5 0"}},
        {"last.sth", {"", "no line end"}},
        {"short.sth", {"Error! The file short.sth has no second line.", ""}},
        {"empty.sth", {"Error! The file empty.sth has no second line.", ""}},
        {"missing.sth", {"Error! The file missing.sth cannot be read.", ""}},
        {"folder.sth", {"Error! The file folder.sth cannot be read.", ""}},
    };
    for (const auto& c : cases) {
        // Error texts carry the bare name given as the second argument; the temporary folder's
        // path must not show up in them.
        const auto result = frontend::read_second_line(folder.path() / c.name, c.name);
        EXPECT_EQ(result.error, c.expected.error) << c.name;
        EXPECT_EQ(result.line, c.expected.line) << c.name;
    }
}

TEST(CalibrationImport, DialogFilterChoices) {
    const auto filters = frontend::parse_dialog_filter(frontend::kCalibrationDialogFilter);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Spectrum files (*.spe;*.sth)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.spe", "*.sth"}));
    EXPECT_EQ(filters[1].description, "All Files(*.*)");
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.*"}));
}

}  // namespace
