// The spectrum file reader over small fixtures written here: both layouts,
// the trailer, split files and every way a file can be broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/specfiles/spectrum_file_reader.hpp"
#include "platform/tests/temp_folder.hpp"

namespace specfiles {
namespace {

// The remainder repeats every 1000 channels, so the added thousands keep a shift by 1000 channels
// from passing unnoticed: channel 5 gives 185 and channel 1005 gives 186.
std::int32_t count_of(int file_channel) { return (file_channel * 37) % 1000 + file_channel / 1000; }

// Count rows ten a row, as the simulator writes them.
std::string plain_rows(int channels) {
    // A channel count that is no multiple of ten leaves a short last row: 4096 channels give 409
    // full rows and a 410th with the six counts of channels 4091 to 4096.
    std::string text;
    for (int first = 1; first <= channels; first += 10) {
        for (int x = first; x < first + 10 && x <= channels; ++x) text += " " + std::to_string(count_of(x));
        text += "\r\n";
    }
    return text;
}

std::string keyword_pairs(int channels) {
    std::string text;
    // One index and one count a line, ended by LF alone, whereas plain_rows ends its lines with CR
    // LF; the fixtures thus cover both line ends.
    for (int x = 1; x <= channels; ++x) text += std::to_string(x) + "\t" + std::to_string(count_of(x)) + "\n";
    return text;
}

// Text placed at a 1-based column of an otherwise blank line.
std::string at_column(int column, const std::string& label, const std::string& text) {
    std::string line = label;
    // Column 17 pads the label to 16 characters, so the text starts at index 16. A label longer
    // than column - 1 would be cut by the same resize, so labels must stay shorter than the column
    // they precede.
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    return line + text + "\n";
}

std::string trailer(const std::string& date, const std::string& live) {
    // The date starts at column 29 of the first trailer line and the live time at column 26 of the
    // third; the line between is only there to keep that distance. Callers pass the live time as a
    // field ten characters wide, padded with blanks.
    return at_column(29, "Start", date) + "Real time  12345\n" + at_column(26, "Live", live);
}

std::string keyword_head(const std::string& channels, const std::string& calibration) {
    return "Spectrum exported by the MCA\n"
           "Detector: HPGe\n" +
           at_column(17, "Conversion gain", channels) + "Offset\nThreshold\nLLD\nULD\n" +
           at_column(26, "Calibration (keV)", calibration) + "Comment\nData:\n";
}

// For a case that expects an error, only error, layout and fwhm are compared; the other members
// may then stay empty.
struct Expected {
    LoadError error = LoadError::none;
    SpectrumLayout layout = SpectrumLayout::plain;
    std::vector<int> piece_channels;
    Calibration calibration;
    // Unset differs from 0. The cases named .TSV expect it unset, while the others expect a value,
    // 0 where the header gives no usable width, even when the file turns out to have the keyword
    // layout.
    std::optional<float> fwhm;
    std::optional<std::string> date;
    std::optional<std::int32_t> live;
};

struct Case {
    const char* title;
    // Handed to the reader beside the text, because its ending takes part in choosing the layout;
    // nothing of this name is opened on disk.
    std::string name;
    std::string text;
    Expected expected;
};

std::vector<Case> cases() {
    return {
        {"plain with FWHM", "GE.DAT", "  4096   2.0\r\n   0.0000000   0.5000000   0.0000000\r\n" + plain_rows(4096),
         {LoadError::none, SpectrumLayout::plain, {4096}, {0.0f, 0.5f, 0.0f}, 2.0f, {}, {}}},
        {"plain without FWHM, no C", "A.DAT", "100\n1.5 0.25\n" + plain_rows(100),
         {LoadError::none, SpectrumLayout::plain, {100}, {1.5f, 0.25f, 0.0f}, 0.0f, {}, {}}},
        {"blank line before the header", "B.DAT", "\n   \n 50, 1.2\n0.1,0.2,0.003\n" + plain_rows(50),
         {LoadError::none, SpectrumLayout::plain, {50}, {0.1f, 0.2f, 0.003f}, 1.2f, {}, {}}},
        {"plain with trailer", "C.SP1", "20 2.5\n0 1 0\n" + plain_rows(20) + trailer("27-12/14:00", "       600"),
         {LoadError::none, SpectrumLayout::plain, {20}, {0.0f, 1.0f, 0.0f}, 2.5f, "27-12/14:00", 600}},
        {"calibration of asterisks", "D.DAT", "10 2.0\n************************************\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {0.0f, 1.0f, 0.0f}, 2.0f, {}, {}}},
        {"slope 0 becomes 1", "E.DAT", "10\n5 0 0.1\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {5.0f, 1.0f, 0.1f}, 0.0f, {}, {}}},
        {"slope above 1000 becomes 1", "F.DAT", "10\n5 1000.5\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {5.0f, 1.0f, 0.0f}, 0.0f, {}, {}}},
        {"a negative header FWHM counts as none", "G.DAT", "10 -2.5\n0 1\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {0.0f, 1.0f, 0.0f}, 0.0f, {}, {}}},
        {"a header FWHM of -1e30 counts as none", "H.DAT", "10 -1e30\n0 1\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {0.0f, 1.0f, 0.0f}, 0.0f, {}, {}}},
        {"a huge header FWHM is kept", "I.DAT", "10 1e6\n0 1\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {0.0f, 1.0f, 0.0f}, 1.0e6f, {}, {}}},
        {"keyword with trailer", "MCA.TSV",
         keyword_head("1024 channels", "-0.5 0.75 1E-6") + keyword_pairs(1024) + trailer("01-02/03:04", "      3600"),
         {LoadError::none, SpectrumLayout::keyword, {1024}, {-0.5f, 0.75f, 1e-6f}, {}, "01-02/03:04", 3600}},
        {"keyword found by its first line", "MCA.TXT", keyword_head("30", "0 2") + keyword_pairs(30),
         {LoadError::none, SpectrumLayout::keyword, {30}, {0.0f, 2.0f, 0.0f}, 0.0f, {}, {}}},
        {"mixed-case Tsv is read as plain", "X.Tsv", "10\n0 1\n" + plain_rows(10),
         {LoadError::none, SpectrumLayout::plain, {10}, {0.0f, 1.0f, 0.0f}, 0.0f, {}, {}}},
        {"short file", "S.DAT", "100 2\n0 1\n" + plain_rows(35),
         {LoadError::none, SpectrumLayout::plain, {100}, {0.0f, 1.0f, 0.0f}, 2.0f, {}, {}}},
        {"DOS end-of-file mark", "Z.DAT", "10\r\n0 1\r\n" + plain_rows(10) + "\x1A",
         {LoadError::none, SpectrumLayout::plain, {10}, {0.0f, 1.0f, 0.0f}, 0.0f, {}, {}}},
        // Broken files.
        {"text that is no spectrum", "README.TXT", "This is not a spectrum\nat all\n",
         {LoadError::not_a_spectrum, SpectrumLayout::keyword, {}, {}, 0.0f, {}, {}}},
        {"empty file", "EMPTY.DAT", "", {LoadError::not_a_spectrum, SpectrumLayout::keyword, {}, {}, 0.0f, {}, {}}},
        {"conversion line after line 50", "LATE.DAT", std::string(60, '\n') + keyword_head("10", "0 1") + keyword_pairs(10),
         {LoadError::not_a_spectrum, SpectrumLayout::keyword, {}, {}, 0.0f, {}, {}}},
        {"calibration line misplaced", "MIS.TSV",
         at_column(17, "Conversion", "10") + "1\n2\n3\n" + at_column(26, "Calibration", "0 1") + "Data:\n" + keyword_pairs(10),
         {LoadError::misplaced_calibration_line, SpectrumLayout::keyword, {}, {}, {}, {}, {}}},
        {"keyword channel count unreadable", "U.TSV", keyword_head("many", "0 1") + keyword_pairs(10),
         {LoadError::unreadable_channel_count, SpectrumLayout::keyword, {}, {}, {}, {}, {}}},
        {"keyword calibration unreadable", "V.TSV", keyword_head("10", "zero one") + keyword_pairs(10),
         {LoadError::unreadable_calibration, SpectrumLayout::keyword, {}, {}, {}, {}, {}}},
        {"keyword without a data line", "W.TSV",
         at_column(17, "Conversion", "10") + "1\n2\n3\n4\n" + at_column(26, "Calibration", "0 1"),
         {LoadError::missing_data_line, SpectrumLayout::keyword, {}, {}, {}, {}, {}}},
        {"channel count 0", "N0.DAT", "0 2.0\n0 1\n", {LoadError::no_channels, SpectrumLayout::plain, {}, {}, 2.0f, {}, {}}},
        {"negative channel count", "NEG.DAT", "-10\n0 1\n" + plain_rows(10),
         {LoadError::no_channels, SpectrumLayout::plain, {}, {}, 0.0f, {}, {}}},
        {"more channels than two slots", "BIG.DAT", "8193\n0 1\n",
         {LoadError::too_many_channels, SpectrumLayout::plain, {}, {}, 0.0f, {}, {}}},
        {"header only", "H.DAT", "100 2.0\n", {LoadError::missing_calibration_line, SpectrumLayout::plain, {}, {}, 2.0f, {}, {}}},
        {"a count that is no number", "BAD.DAT", "20\n0 1\n 1 2 3 4 5 6 7 8 9 10\n 1 2 3 x4 5\n",
         {LoadError::bad_count, SpectrumLayout::plain, {}, {}, 0.0f, {}, {}}},
        {"a count with a decimal point", "DOT.DAT", "10\n0 1\n 1 2 3 4.5 5 6 7 8 9 10\n",
         {LoadError::bad_count, SpectrumLayout::plain, {}, {}, 0.0f, {}, {}}},
    };
}

TEST(SpectrumFileReader, ReadsEachFixtureAsExpected) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.title);
        std::istringstream in(c.text);
        // A fresh result for each case, so that nothing left by one file can satisfy the
        // expectations of the next.
        SpectrumFileContents contents;
        read_spectrum_file(in, c.name, contents);
        const Expected& e = c.expected;
        EXPECT_EQ(contents.error, e.error);
        EXPECT_EQ(contents.layout, e.layout);
        // Checked before the error cases are left behind, because a width read from the header is
        // kept even when the load then fails: "100 2.0" without a calibration line still reports
        // 2.0.
        EXPECT_EQ(contents.reference_fwhm, e.fwhm);
        if (e.error != LoadError::none) continue;
        // ASSERT rather than EXPECT, since the lines below index the first piece. A mismatch here
        // ends the whole test, so later cases are not run.
        ASSERT_EQ(contents.piece_count, static_cast<int>(e.piece_channels.size()));
        EXPECT_EQ(contents.pieces[0].channel_count, e.piece_channels[0]);
        EXPECT_EQ(contents.pieces[0].calibration, e.calibration);
        EXPECT_EQ(contents.trailer.start_date_time, e.date);
        EXPECT_EQ(contents.trailer.live_time_seconds, e.live);
    }
}

TEST(SpectrumFileReader, CountsLandOnTheirChannelsAndAShortFileLeavesZeros) {
    // The header promises 100 channels, but the rows stop after 35: three full rows and one of
    // five counts.
    std::istringstream in("100 2\n0 1\n" + plain_rows(35));
    SpectrumFileContents contents;
    read_spectrum_file(in, "S.DAT", contents);
    ASSERT_TRUE(contents.ok());
    const SpectrumPiece& piece = contents.pieces[0];
    for (int x = 1; x <= 35; ++x) EXPECT_EQ(piece.counts[x - 1], count_of(x)) << x;
    for (int x = 36; x <= 100; ++x) EXPECT_EQ(piece.counts[x - 1], 0) << x;
    // 100 channels at ten a row make 10 rows, although only four lines of counts were present.
    EXPECT_EQ(piece.rows_done, 10);  // the bar still runs to its end
}

TEST(SpectrumFileReader, RowsMaySpanLinesAndSkipWhatFollows) {
    // Row 1 over three lines; row 2 carries two extra values, which are skipped.
    std::istringstream in("20\n0 1\n1 2 3\n4,5,6\t7\n8 9 10\n11 12 13 14 15 16 17 18 19 20 99 98\n");
    SpectrumFileContents contents;
    read_spectrum_file(in, "R.DAT", contents);
    ASSERT_TRUE(contents.ok());
    for (int x = 1; x <= 20; ++x) EXPECT_EQ(contents.pieces[0].counts[x - 1], x);
}

TEST(SpectrumFileReader, SplitsA8192ChannelFileIntoTwoPieces) {
    // The trailer comes after counts that belong to neither piece, so finding it also shows that
    // the reader passes over those leftovers.
    const std::string text = "8192 2.0\n10.0 0.25 0.0001\n" + plain_rows(8192) + trailer("05-06/07:08", "        42");
    std::istringstream in(text);
    SpectrumFileContents contents;
    read_spectrum_file(in, "BIG.DAT", contents);
    ASSERT_TRUE(contents.ok());
    ASSERT_EQ(contents.piece_count, 2);
    const SpectrumPiece& first = contents.pieces[0];
    const SpectrumPiece& second = contents.pieces[1];
    EXPECT_EQ(first.channel_count, 4096);
    EXPECT_EQ(second.channel_count, 4096);
    for (int x = 1; x <= 4096; ++x) ASSERT_EQ(first.counts[x - 1], count_of(x)) << x;
    // File channels 4091-4096 lie in both pieces; the last six of the file in none.
    EXPECT_EQ(second.file_channel_offset, 4090);
    for (int x = 1; x <= 4096; ++x) ASSERT_EQ(second.counts[x - 1], count_of(x + 4090)) << x;
    // The second piece's curve is the first one moved by 4090 channels.
    const float a = 10.0f, b = 0.25f, c = 0.0001f;
    // Expanding the moved curve gives a constant of 10 + 0.25 * 4090 + 0.0001 * 4090 * 4090 =
    // 2705.31 and a slope of 0.25 + 2 * 0.0001 * 4090 = 1.068, with c unchanged. Three points are
    // enough to pin down a parabola.
    for (int x : {1, 100, 4096}) {
        const float e_first = a + b * static_cast<float>(x + 4090) + c * static_cast<float>(x + 4090) * static_cast<float>(x + 4090);
        const float xs = static_cast<float>(x);
        const Calibration& s = second.calibration;
        // At channel 4096 the energy is about 8757.6, where neighbouring floats lie about 0.001
        // apart, so the tolerance leaves room for some ten rounding steps.
        EXPECT_NEAR(s.a + s.b * xs + s.c * xs * xs, e_first, 1e-2f) << x;
    }
    EXPECT_EQ(contents.trailer.start_date_time, std::optional<std::string>("05-06/07:08"));
    EXPECT_EQ(contents.trailer.live_time_seconds, std::optional<std::int32_t>(42));
}

TEST(SpectrumFileReader, SplitKeywordFileShiftsByTheChannelsActuallyBefore) {
    // One pair a line: the second piece starts on file channel 4096.
    std::istringstream in(keyword_head("5000", "0 1") + keyword_pairs(5000));
    SpectrumFileContents contents;
    read_spectrum_file(in, "K.TSV", contents);
    ASSERT_TRUE(contents.ok());
    ASSERT_EQ(contents.piece_count, 2);
    // The 904 channels run from file channel 4096 to 4999. Channel 4096 lies in both pieces and
    // channel 5000 in neither.
    EXPECT_EQ(contents.pieces[1].channel_count, 5000 - 4096);
    EXPECT_EQ(contents.pieces[1].file_channel_offset, 4095);
    // With a = 0, b = 1 and c = 0 the moved constant is just the offset; a fixed shift of 4090,
    // right for ten counts a row, would fail here.
    EXPECT_FLOAT_EQ(contents.pieces[1].calibration.a, 4095.0f);
    EXPECT_EQ(contents.pieces[1].counts[0], count_of(4096));
    EXPECT_EQ(contents.pieces[1].counts[903], count_of(4999));
}

// Every form a count or an index token may take, through both layouts, from
// a file on disk as the slot panel reads it.
TEST(SpectrumFileReader, TokensOfEveryFormReadByTheFreeFormatRules) {
    struct Token {
        const char* text;
        std::optional<std::int32_t> count;  // none: the file is refused with bad_count
    };
    // Counts must be whole numbers that fit 32 bits, so both limits pass and 2147483648 is
    // refused. The lower limit is written as a subtraction because the literal 2147483648 does not
    // fit a 32-bit int. Leading zeros do not count against the length.
    const Token counts[] = {
        {"7", 7}, {"+5", 5}, {"-12", -12}, {"-0", 0}, {"999999999", 999999999}, {"0000000012", 12},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", {}}, {"12abc", {}},
        {"+", {}}, {"-", {}}, {"1.0", {}}, {"1E3", {}}, {"x", {}},
    };
    // Here the count only marks whether the token is accepted; its value 1 is never compared.
    // Unlike counts, indexes may have a decimal point or an exponent, but 1e39, beyond the float
    // range of about 3.4e38, is refused.
    const Token indexes[] = {
        {"17", 1}, {"-3", 1}, {"1.5", 1}, {".5", 1}, {"2E3", 1}, {"+1e-2", 1},
        {"00000000000000000000000000000000000017", 1}, {"1000000000000000000000000000000000000000", {}},
        {"1e39", {}}, {"one", {}}, {"1.2.3", {}}, {"-", {}},
    };
    const testing_support::TempFolder folder(testing_support::TempFolder::Current::stay);
    for (const Token& t : counts) {
        // The token stands between two known counts, 4 and 6, so one that swallowed a neighbour or
        // split in two would show in their channels.
        folder.write("T.DAT", std::string("3\r\n0 1\r\n 4, ") + t.text + "\t6\r\n");
        SpectrumFileContents contents;
        read_spectrum_file(folder.path() / "T.DAT", "T.DAT", contents);
        ASSERT_EQ(contents.ok(), t.count.has_value()) << t.text;
        if (!t.count) {
            EXPECT_EQ(contents.error, LoadError::bad_count) << t.text;
            continue;
        }
        EXPECT_EQ(contents.pieces[0].counts[0], 4) << t.text;
        EXPECT_EQ(contents.pieces[0].counts[1], *t.count) << t.text;
        EXPECT_EQ(contents.pieces[0].counts[2], 6) << t.text;
    }
    for (const Token& t : indexes) {
        folder.write("T.TSV", keyword_head("2", "0 1") + "1 40\r\n" + t.text + " 50\r\n");
        SpectrumFileContents contents;
        read_spectrum_file(folder.path() / "T.TSV", "T.TSV", contents);
        ASSERT_EQ(contents.ok(), t.count.has_value()) << t.text;
        if (t.count) {
            // The count lands on channel 2 whatever the index says, be it 17 or -3: the order of
            // the lines decides the channel, and the index only has to be readable.
            EXPECT_EQ(contents.pieces[0].counts[1], 50) << t.text;
        }
    }
}

TEST(SpectrumFileReader, TrailerFieldsThatCannotBeReadStayUnset) {
    // The live time field keeps its usual width of ten but holds a word. The load still succeeds
    // and the date is kept, so each trailer field stands or falls alone.
    std::istringstream in("10\n0 1\n" + plain_rows(10) + trailer("27-12/14:00", "   ten    "));
    SpectrumFileContents contents;
    read_spectrum_file(in, "T.DAT", contents);
    ASSERT_TRUE(contents.ok());
    EXPECT_EQ(contents.trailer.start_date_time, std::optional<std::string>("27-12/14:00"));
    EXPECT_FALSE(contents.trailer.live_time_seconds.has_value());
}

TEST(SpectrumFileReader, MissingFileCannotBeOpened) {
    SpectrumFileContents contents;
    read_spectrum_file(std::filesystem::path("/nonexistent/folder/NONE.DAT"), "NONE.DAT", contents);
    EXPECT_EQ(contents.error, LoadError::cannot_open);
}

TEST(SpectrumFileReader, KeywordLayoutIsChosenByAnExactTsvEnding) {
    struct Row {
        const char* name;
        bool keyword;
    };
    // Trailing blanks are ignored, the ending needs no dot before it, and it must be wholly upper
    // or wholly lower case. "TS" covers a name shorter than the ending itself.
    for (const Row& row : {Row{"A.TSV", true}, Row{"a.tsv       ", true}, Row{"A.Tsv", false}, Row{"TS", false},
                           Row{"TSV", true}, Row{"A.DAT", false}}) {
        EXPECT_EQ(names_keyword_layout(row.name), row.keyword) << row.name;
    }
}

TEST(PlainSpectrumLayout, CalibrationLineWrittenReadsBackExactly) {
    // Nine significant digits are enough to restore any float exactly, and these values need them:
    // printed with six digits, -13.0000019 would come back as -13. The comparison below is
    // therefore exact.
    const Calibration written{-13.0000019f, 1.35000002f, 1.23456786e-7f};
    Calibration read;
    ASSERT_TRUE(parse_calibration_values(format_calibration_line(written), read));
    EXPECT_EQ(read, written);
}

}  // namespace
}  // namespace specfiles
