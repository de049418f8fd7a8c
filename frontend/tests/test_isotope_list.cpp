/*
 * Feeds small texts to the isotope list parser and small name lists to the function that builds
 * the choices, and compares the results as whole vectors, so order and count matter too.
 */
#include "frontend/core/isotope_list.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Names = std::vector<std::string>;

TEST(IsotopeList, FieldsByCommasAndLinesWithOptionalQuotes) {
    // Control characters vanish inside a field, so the tab in "60\tx" leaves "Co60x". The literal
    // is split after \x01 because a hex escape would otherwise swallow the digits 60.
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"Co60\r\nCs137\r\n", {"Co60", "Cs137"}},
        {"\"Co60\",\"Cs137\"\n\"Na22\"", {"Co60", "Cs137", "Na22"}},
        {"  Co60 ,  Cs137  \n", {"Co60", "Cs137"}},
        {"\"Eu,52\", Mn54", {"Eu,52", "Mn54"}},
        {"\" Am241 \"", {"Am241"}},
        {"Co60,,\n\n,Cs137,", {"Co60", "Cs137"}},  // empty fields would look like no choice
        {"Co\x01" "60\tx\r\nBa133\r\r\n", {"Co60x", "Ba133"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(frontend::parse_isotope_list(in), c.names) << '"' << c.text << '"';
    }
}

TEST(IsotopeList, NoneFirstThenSortedIgnoringCase) {
    // Plain byte order would put "co57" after "Na22". "!x" shows that "(None)" is set in front and
    // not sorted, since '!' comes before '('.
    EXPECT_EQ(frontend::isotope_choices({"Na22", "co57", "Cs137", "Am241", "!x"}),
              (Names{"(None)", "!x", "Am241", "co57", "Cs137", "Na22"}));
    EXPECT_EQ(frontend::isotope_choices({}), Names{"(None)"});
}

}  // namespace
