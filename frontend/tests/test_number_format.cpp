/*
 * Checks both directions between number and text: parse_number on typed text, format_general on
 * doubles. Each table runs against a decimal point and a decimal comma, and the two constants for
 * these are shared by both tests.
 */
#include "frontend/core/number_format.hpp"

#include <gtest/gtest.h>

namespace {

using frontend::format_general;
using frontend::NumberFormat;
using frontend::parse_number;

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};

TEST(NumberFormat, ReadsTheLocaleDecimalSeparatorAndRefusesGroupsAndText) {
    const struct {
        const char* text;
        const NumberFormat& format;
        std::optional<double> value;
    } cases[] = {
        {"2.2", kPoint, 2.2},       {"2,2", kComma, 2.2},        {" 70 ", kPoint, 70.0},
        {"-20", kPoint, -20.0},     {"+5", kComma, 5.0},         {".5", kPoint, 0.5},
        {"5.", kPoint, 5.0},        {"1E-05", kPoint, 1e-05},    {"2,5e2", kComma, 250.0},
        {"2.2", kComma, std::nullopt},  // a point is a group separator there
        {"2,2", kPoint, std::nullopt},  {"1,000", kPoint, std::nullopt}, {"1.000,5", kComma, std::nullopt},
        {"", kPoint, std::nullopt},     {"   ", kPoint, std::nullopt},   {"abc", kPoint, std::nullopt},
        {"5x", kPoint, std::nullopt},   {".", kPoint, std::nullopt},     {"1E", kPoint, std::nullopt},
        {"inf", kPoint, std::nullopt},  {"1E999", kPoint, std::nullopt}, {"- 5", kPoint, std::nullopt},
    };
    // The optionals are compared whole, so a refused text must give nullopt and not 0, and an
    // accepted one must give exactly the double of the literal.
    for (const auto& c : cases) EXPECT_EQ(parse_number(c.text, c.format), c.value) << '"' << c.text << '"';
}

TEST(NumberFormat, WritesFifteenSignificantDigitsWithoutTrailingZeros) {
    // Fifteen digits hide binary noise: 100.0 - 66.67 rounds back to 33.33, while 1.0 / 3.0 keeps
    // fifteen threes. Negative zero loses its sign, and 1E-05 reads the same in both columns
    // because it has no decimal separator.
    const struct {
        double value;
        const char* point;
        const char* comma;
    } cases[] = {
        {2.2, "2.2", "2,2"},
        {100.0, "100", "100"},
        {33.33, "33.33", "33,33"},
        {100.0 - 66.67, "33.33", "33,33"},  // 33.329999999999998 in binary
        {52.2 + 23.1 + 24.7, "100", "100"},
        {0.3333, "0.3333", "0,3333"},
        {1.0 / 3.0, "0.333333333333333", "0,333333333333333"},
        {1e-05, "1E-05", "1E-05"},
        {-0.0, "0", "0"},
        {-20.0, "-20", "-20"},
        {2000000.0, "2000000", "2000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_general(c.value, kPoint), c.point);
        EXPECT_EQ(format_general(c.value, kComma), c.comma);
    }
}

}  // namespace
