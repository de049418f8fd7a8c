/*
 * Exercises both directions of the record layer: numbers and text formatted into fixed-width
 * fields, and blank- or comma-separated values read back from lines. Tables pair an input with the
 * exact text or status expected. The reading tests go from single tokens up to reads that span
 * several lines of one stream, where the position left by one call decides what the next one sees.
 */
#include "devlib/util/records.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

TEST(RecordOutput, IntegerFields) {
    // A value that is too wide fills the field with asterisks and is never cut: -42 needs three
    // characters, so width 2 gives two asterisks. Width 0 gives an empty string.
    const struct {
        long long value;
        int width;
        const char* text;
    } cases[] = {
        {0, 1, "0"},          {42, 5, "   42"},  {-42, 3, "-42"},   {-42, 2, "**"},
        {12345, 4, "****"},   {4096, 5, " 4096"}, {7, 0, ""},        {-2147483648LL, 11, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(rec::I(c.value, c.width), c.text) << c.value << " I" << c.width;
}

TEST(RecordOutput, FixedPointFields) {
    // The width counts the sign and the point. 100000.00 has nine characters and overflows a field
    // of eight, while 99999.99 just fills it. Rounding comes before the width check, so 9.96 with
    // one decimal becomes 10.0 and no longer fits three characters. There is no leading zero to
    // drop in that case.
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {3.14159, 8, 3, "   3.142"},
        {-3.14159, 6, 2, " -3.14"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, ".50"},      // leading zero dropped to fit
        {-0.5, 4, 2, "-.50"},
        {-0.5, 3, 2, "***"},
        {-0.001, 6, 2, "  0.00"},  // rounds to zero: no sign
        {-0.4, 4, 0, "  0."},
        {12.0, 6, 0, "   12."},    // the point is always written
        {99999.99, 8, 2, "99999.99"},
        {100000.0, 8, 2, "********"},
        {-10000.0, 8, 2, "********"},
        {-9999.994, 8, 2, "-9999.99"},
        {2.675, 5, 2, " 2.67"},    // the binary value lies below 2.675
        {9.96, 4, 1, "10.0"},
        {9.96, 3, 1, "***"},
        {std::nan(""), 5, 1, "*****"},
        {std::numeric_limits<double>::infinity(), 4, 1, "****"},
        {1e308, 12, 7, "************"},
        {10000.0, 12, 7, "************"},
        {-999.9999999, 12, 7, "-999.9999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rec::F(c.value, c.width, c.decimals), c.text) << c.value << " F" << c.width << '.' << c.decimals;
}

// Text is left-justified and cut on the right without any asterisks, unlike the numeric fields. A
// negative blank count is treated as zero.
TEST(RecordOutput, TextAndBlankFields) {
    EXPECT_EQ(rec::A("EU152.DAT", 12), "EU152.DAT   ");
    EXPECT_EQ(rec::A("EU152.DAT", 5), "EU152");
    EXPECT_EQ(rec::A("", 3), "   ");
    EXPECT_EQ(rec::X(3), "   ");
    EXPECT_EQ(rec::X(0), "");
    EXPECT_EQ(rec::X(-2), "");
}

// Positions count from 1 to the declared size, so both 0 and 13 throw for a size of 12. Trailing
// blanks are padding and don't count in length() or in comparisons, but leading blanks do.
TEST(FixedText, IsBlankPaddedAndComparedWithPadding) {
    rec::FixedText<12> name("EU152.DAT");
    EXPECT_EQ(name.view(), "EU152.DAT   ");
    EXPECT_EQ(name.length(), 9u);
    EXPECT_TRUE(name.equals("EU152.DAT"));
    EXPECT_TRUE(name.equals("EU152.DAT      "));
    EXPECT_FALSE(name.equals("EU152.DA"));
    EXPECT_EQ(name.at(1), 'E');
    name.set(12, 'X');
    EXPECT_EQ(name.str(), "EU152.DAT  X");
    EXPECT_THROW(name.at(13), std::out_of_range);
    EXPECT_THROW(name.at(0), std::out_of_range);
    EXPECT_TRUE(rec::FixedText<4>().blank());
    EXPECT_EQ(rec::FixedText<3>("ABCDE").str(), "ABC");
    EXPECT_TRUE(rec::padded_equal("AB", "AB  "));
    EXPECT_FALSE(rec::padded_equal("AB", " AB"));
}

// The integer and real rules are checked on the same token, since they accept different sets: 12.
// is a real and no integer. Twenty nines overflow a 64-bit integer but read as the real 1e20.
// Forms that strtod alone would take, such as 0x10, inf and nan, must be refused.
TEST(FreeTokens, IntegerAndRealRules) {
    const struct {
        const char* token;
        bool integer_ok;
        long long integer;
        bool real_ok;
        double real;
    } cases[] = {
        {"42", true, 42, true, 42.0},
        {"-7", true, -7, true, -7.0},
        {"+7", true, 7, true, 7.0},
        {"12.5", false, 0, true, 12.5},
        {"12.", false, 0, true, 12.0},
        {".5", false, 0, true, 0.5},
        {"1.5E3", false, 0, true, 1500.0},
        {"-2.5e-2", false, 0, true, -0.025},
        {"3E2", false, 0, true, 300.0},
        {"1e", false, 0, false, 0},
        {"E5", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1,5", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"1e999", false, 0, false, 0},
        {"99999999999999999999", false, 0, true, 1e20},
        {"", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        // Outputs are compared only after a successful parse, so the table's zeros for refused
        // tokens are placeholders.
        long long integer = -1;
        double real = -1;
        EXPECT_EQ(rec::parse_free_integer(c.token, integer), c.integer_ok) << c.token;
        if (c.integer_ok) {
            EXPECT_EQ(integer, c.integer) << c.token;
        }
        EXPECT_EQ(rec::parse_free_real(c.token, real), c.real_ok) << c.token;
        if (c.real_ok) {
            EXPECT_DOUBLE_EQ(real, c.real) << c.token;
        }
    }
}

// The type of each pointer selects the rule for its token. A read starts on a fresh line and drops
// what is left of its last one, so the words after -1.2e-6 are never parsed and the following read
// finds 17.
TEST(FreeRead, SeparatorsContinuationAndSkippedRest) {
    std::istringstream in("4096, 1.85\r\n\t0.5  0.25\n\n-1.2e-6 extra words here\n17\n");
    std::int32_t channels = 0;
    float fwhm = 0;
    double a = 0, b = 0, c = 0;
    std::int16_t next = 0;
    EXPECT_EQ(rec::free_read(in, {&channels, &fwhm}), rec::FreeStatus::ok);
    EXPECT_EQ(channels, 4096);
    EXPECT_FLOAT_EQ(fwhm, 1.85f);
    // Three reals over two lines (the blank line between is passed over).
    EXPECT_EQ(rec::free_read(in, {&a, &b, &c}), rec::FreeStatus::ok);
    EXPECT_DOUBLE_EQ(a, 0.5);
    EXPECT_DOUBLE_EQ(b, 0.25);
    EXPECT_DOUBLE_EQ(c, -1.2e-6);
    EXPECT_EQ(rec::free_read(in, {&next}), rec::FreeStatus::ok);
    EXPECT_EQ(next, 17);
    EXPECT_EQ(rec::free_read(in, {&next}), rec::FreeStatus::end_of_input);
}

// Running out of values is told apart from a value that cannot be read: "1" alone makes the second
// item look for another line and gives end_of_input. The row of asterisks is what a numeric field
// holds after an overflow, and it must not read as a number.
TEST(FreeRead, BadItemsAndEndOfInput) {
    const struct {
        const char* input;
        rec::FreeStatus status;
    } cases[] = {
        {"12.5\n", rec::FreeStatus::bad_item},      // integer item with a point
        {"1 abc\n", rec::FreeStatus::bad_item},
        {"40000 1\n", rec::FreeStatus::bad_item},   // beyond the 16-bit item
        {"1 2\n", rec::FreeStatus::ok},
        {"1\n", rec::FreeStatus::end_of_input},
        {"", rec::FreeStatus::end_of_input},
        {"***********\n", rec::FreeStatus::bad_item},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::int16_t first = 0;
        std::int32_t second = 0;
        EXPECT_EQ(rec::free_read(in, {&first, &second}), c.status) << c.input;
    }
    // Items stored before the bad one keep their new values, so 1.5 is there although the read
    // failed.
    std::istringstream rest("1.5 x 9\n8\n");
    double value = 0;
    std::int32_t bad = 0, after = 0;
    EXPECT_EQ(rec::free_read(rest, {&value, &bad}), rec::FreeStatus::bad_item);
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_EQ(rec::free_read(rest, {&after}), rec::FreeStatus::ok);  // the bad line is consumed
    EXPECT_EQ(after, 8);
}

}  // namespace
