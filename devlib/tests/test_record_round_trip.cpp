#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "devlib/util/records.hpp"

// What the Fw.d writer puts into a field is either a number the free-format
// reader takes back, within half a unit of the last decimal, or asterisks
// (the value does not fit): never a text that is neither.
namespace {

TEST(RecordRoundTrip, EveryFixedPointFieldReadsBackOrIsAsterisks) {
    const double values[] = {0.0,   0.4,     -0.4,   0.5,  -0.5,    0.6,     -0.6,   1.0,    -1.0,
                             9.5,   -9.5,    12.345, 0.04, -0.04,   0.0049,  99.99,  -99.99, 1e-7,
                             -1e-7, 123456.0, 5e-4,  -5e-4, 0.999, -0.999, 1e9,    -1e9};
    for (const double value : values) {
        for (int width = 1; width <= 8; ++width) {
            for (int decimals = 0; decimals <= 4; ++decimals) {
                const std::string text = rec::F(value, width, decimals);
                ASSERT_EQ(static_cast<int>(text.size()), width);
                if (text == std::string(width, '*')) continue;
                const std::string token = text.substr(text.find_first_not_of(' '));
                double read = 0.0;
                ASSERT_TRUE(rec::parse_free_real(token, read))
                    << '"' << text << "\" from " << value << " F" << width << '.' << decimals;
                EXPECT_LE(std::fabs(read - value), 0.5 * std::pow(10.0, -decimals) + 1e-12)
                    << '"' << text << "\" from " << value << " F" << width << '.' << decimals;
            }
        }
    }
}

TEST(RecordRoundTrip, AFieldTooNarrowForADigitIsAsterisks) {
    EXPECT_EQ(rec::F(0.0, 1, 0), "*");
    EXPECT_EQ(rec::F(0.4, 1, 0), "*");
    EXPECT_EQ(rec::F(-0.4, 1, 0), "*");
    EXPECT_EQ(rec::F(0.0, 2, 0), "0.");
    EXPECT_EQ(rec::F(0.04, 2, 1), ".0");
}

}  // namespace
