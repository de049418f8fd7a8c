// The reader at both sides of each of its limits: how far down a keyword
// file's "Conversion " line may stand, the channel counts a file may give and
// the counts a channel may hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace specfiles {
namespace {

SpectrumFileContents read(const std::string& name, const std::string& text) {
    std::istringstream in(text);
    SpectrumFileContents contents;
    read_spectrum_file(in, name, contents);
    return contents;
}

std::string padded(const std::string& label, int column, const std::string& text) {
    std::string line = label;
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    return line + text + "\n";
}

// A keyword file of three channels of 7, 8, 9 counts whose "Conversion " line
// is line `conversion_line` of the file; the lines before it are free text.
std::string keyword_file(int conversion_line) {
    std::string text;
    for (int i = 1; i < conversion_line; ++i) text += "Comment line " + std::to_string(i) + "\n";
    text += padded("Conversion gain", 17, "3");
    text += "Offset\nThreshold\nLLD\nULD\n";
    text += padded("Calibration", 26, "0 1");
    return text + "Data:\n1 7\n2 8\n3 9\n";
}

// The search takes 50 lines from where the layout was decided: a .TSV name
// decides before any line is read, any other name after the first non-blank
// line, which is not read again.
TEST(ReaderLimits, ConversionLineIsSearchedFiftyLinesFromWhereTheLayoutWasDecided) {
    const struct {
        const char* name;
        int line;
        bool found;
    } cases[] = {
        {"MCA.TSV", 50, true},  {"MCA.TSV", 51, false},  // lines 1 to 50 of the file
        {"MCA.TXT", 51, true},  {"MCA.TXT", 52, false},  // lines 2 to 51: line 1 chose the layout
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " line " + std::to_string(c.line));
        const SpectrumFileContents contents = read(c.name, keyword_file(c.line));
        if (!c.found) {
            EXPECT_EQ(contents.error, LoadError::not_a_spectrum);
            continue;
        }
        ASSERT_EQ(contents.error, LoadError::none);
        EXPECT_EQ(contents.layout, SpectrumLayout::keyword);
        ASSERT_EQ(contents.pieces[0].channel_count, 3);
        EXPECT_EQ(contents.pieces[0].counts[0], 7);
        EXPECT_EQ(contents.pieces[0].counts[2], 9);
    }
}

// Two blank lines and a text line decide a plain-named file's layout: the
// search then starts on line 4.
TEST(ReaderLimits, BlankLinesBeforeTheFirstTextMoveTheSearchDown) {
    const std::string head = "\n\nMCA export\n";
    std::string text = head;
    for (int i = 4; i < 53; ++i) text += "Comment\n";
    const std::string tail = keyword_file(1);
    EXPECT_EQ(read("MCA.TXT", text + tail).error, LoadError::none);             // line 53: the 50th searched
    EXPECT_EQ(read("MCA.TXT", text + "Comment\n" + tail).error, LoadError::not_a_spectrum);  // line 54
}

// The "Data:" line is looked for in the 100 lines after the calibration
// line; without it the counts are read from the 101st line on, which here
// is the "Data:" line itself and no count.
TEST(ReaderLimits, DataLineIsTheHundredthLineAfterTheCalibrationAtMost) {
    const struct {
        int data_line;  // counted from the line after the calibration line
        LoadError error;
    } cases[] = {{100, LoadError::none}, {101, LoadError::bad_count}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data_line);
        std::string text = padded("Conversion", 17, "3") + "1\n2\n3\n4\n" + padded("Calibration", 26, "0 1");
        for (int i = 1; i < c.data_line; ++i) text += "Remark\n";
        const SpectrumFileContents contents = read("MCA.TSV", text + "Data:\n1 7\n2 8\n3 9\n");
        EXPECT_EQ(contents.error, c.error);
        if (c.error == LoadError::none) {
            EXPECT_EQ(contents.pieces[0].counts[2], 9);
        }
    }
}

// The plain header is the first non-blank line of the first three.
TEST(ReaderLimits, TwoBlankLinesMayComeBeforeThePlainHeaderNotThree) {
    const std::string file = "10 2.0\n0 1\n1 2 3 4 5 6 7 8 9 10\n";
    const SpectrumFileContents two = read("S.DAT", "\n  \n" + file);
    ASSERT_EQ(two.error, LoadError::none);
    EXPECT_EQ(two.layout, SpectrumLayout::plain);
    EXPECT_EQ(two.pieces[0].channel_count, 10);
    EXPECT_FALSE(read("S.DAT", "\n  \n\t\n" + file).ok());
}

std::string plain_file(int channels, const std::string& first_counts = "") {
    std::string text = std::to_string(channels) + " 2.0\n0 1\n" + first_counts;
    const int given = first_counts.empty() ? 0 : 1;
    for (int x = given + 1; x <= channels; ++x) text += std::to_string(x % 100) + (x % 10 == 0 ? "\n" : " ");
    return text + "\n";
}

// Channel counts: 1 is the fewest; 4096 fill one slot, one more splits the
// file (the second piece holds the channels beyond file channel 4090); 8192
// fill two slots and one more is refused.
TEST(ReaderLimits, ChannelCountsAtEachSideOfTheSlotLimits) {
    const struct {
        int channels;
        LoadError error;
        std::vector<int> pieces;
    } cases[] = {
        {0, LoadError::no_channels, {}},         {1, LoadError::none, {1}},
        {4096, LoadError::none, {4096}},         {4097, LoadError::none, {4096, 1}},
        {8192, LoadError::none, {4096, 4096}},   {8193, LoadError::too_many_channels, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        const SpectrumFileContents contents = read("S.DAT", plain_file(c.channels));
        EXPECT_EQ(contents.error, c.error);
        if (contents.error != LoadError::none) continue;
        ASSERT_EQ(contents.piece_count, static_cast<int>(c.pieces.size()));
        for (std::size_t k = 0; k < c.pieces.size(); ++k)
            EXPECT_EQ(contents.pieces[k].channel_count, c.pieces[k]) << "piece " << k + 1;
        // The last channel holds its count (file channel x has x mod 100); a
        // second piece's channel x is file channel x + 4090.
        const std::size_t k = c.pieces.size() - 1;
        const int n = c.pieces[k], file_channel = n + (k == 1 ? 4090 : 0);
        EXPECT_EQ(contents.pieces[k].counts[static_cast<std::size_t>(n - 1)], file_channel % 100);
    }
}

// A count is a 32-bit integer: its largest and smallest values are read,
// one beyond either is not a number of that kind.
TEST(ReaderLimits, CountsAtEachSideOfTheThirtyTwoBitRange) {
    const struct {
        const char* count;
        bool read;
        std::int32_t value;
    } cases[] = {
        {"2147483647", true, 2147483647},   {"2147483648", false, 0},
        {"-2147483648", true, -2147483647 - 1}, {"-2147483649", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const SpectrumFileContents contents = read("S.DAT", plain_file(10, std::string(c.count) + " "));
        if (!c.read) {
            EXPECT_EQ(contents.error, LoadError::bad_count);
            continue;
        }
        ASSERT_EQ(contents.error, LoadError::none);
        EXPECT_EQ(contents.pieces[0].counts[0], c.value);
        EXPECT_EQ(contents.pieces[0].counts[1], 2);
    }
}

}  // namespace
}  // namespace specfiles
