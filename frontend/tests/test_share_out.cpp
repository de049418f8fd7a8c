/*
 * Replays what a user does in the isotope rows of the dialog, typing percentages and choosing
 * isotopes, and compares the rows with a table of expected results. A small replay function keeps
 * one set of inputs through all steps of a case and calls share_out_percentages after a choice,
 * not after typing. The table is written with decimal points and is run for both separators. A
 * separate test looks at the unconverted text.
 */
#include "frontend/core/share_out.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using frontend::NumberFormat;
using frontend::SimulationInputs;

using Rows = std::array<std::string, frontend::kIsotopeRows>;

// Either pointer may be null: without an isotope the step is typing alone, without typed text it
// is a choice alone. With both, the typing comes first.
struct Step {
    int row;
    const char* isotope;    // the entry chosen in that row
    const char* typed = nullptr;  // percentage typed into that row before the choice, with a point
};

// Expected rows are written with a point; entries left out, as in {}, are empty strings.
struct ShareCase {
    const char* title;
    std::vector<Step> steps;
    Rows ratios;
    Rows isotopes;
};

// Carries the inputs from step to step, since the result of a choice depends on what earlier steps
// left in the other rows. The isotopes are handed back on request because sharing out can change
// them too: "(None)" ends as an empty entry.
Rows run(const std::vector<Step>& steps, const NumberFormat& format, Rows* isotopes = nullptr) {
    SimulationInputs inputs;
    for (const auto& step : steps) {
        if (step.typed) {
            inputs.ratios[step.row] = step.typed;  // typed with the locale's separator
            for (char& ch : inputs.ratios[step.row])
                if (ch == '.') ch = format.decimal_point[0];
        }
        if (step.isotope) {
            inputs.isotopes[step.row] = step.isotope;
            // The chosen isotope must already be in its row here, as the function gets just the
            // inputs and the row number.
            frontend::share_out_percentages(inputs, step.row, format);
        }
    }
    if (isotopes) *isotopes = inputs.isotopes;
    return inputs.ratios;
}

// A new row gets what the filled rows leave of 100: after a typed 70 the second gets 30, after 70
// and 50 the third gets 100 - 120 = -20. When nothing is left, all chosen rows are made equal:
// 52.2 + 23.1 + 24.7 is 100, so a fourth isotope gives four times 25. Two rows of 33.333 leave
// 33.334, written as 33.33, while the typed text keeps its three decimals.
const std::vector<ShareCase> kCases = {
    {"one isotope takes it all", {{0, "Co60"}}, {"100", "", "", "", ""}, {"Co60", "", "", "", ""}},
    {"a second makes both 50", {{0, "Co60"}, {1, "Cs137"}}, {"50", "50", "", "", ""}, {"Co60", "Cs137", "", "", ""}},
    {"a third makes all three 33.33",
     {{0, "Co60"}, {1, "Cs137"}, {2, "Na22"}},
     {"33.33", "33.33", "33.33", "", ""},
     {"Co60", "Cs137", "Na22", "", ""}},
    {"five rows of 20",
     {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}, {4, "E"}},
     {"20", "20", "20", "20", "20"},
     {"A", "B", "C", "D", "E"}},
    {"a typed 70 leaves 30 for the second",
     {{0, nullptr, "70"}, {0, "Co60"}, {1, "Cs137"}},
     {"70", "30", "", "", ""},
     {"Co60", "Cs137", "", "", ""}},
    {"a row chosen below an empty one",
     {{2, "Co60"}, {4, "Cs137"}},
     {"", "", "50", "", "50"},
     {"", "", "Co60", "", "Cs137"}},
    {"changing an isotope whose rows are all filled changes nothing",
     {{0, "Co60"}, {1, "Cs137"}, {1, nullptr, "80"}, {0, "Na22"}},
     {"50", "80", "", "", ""},
     {"Na22", "Cs137", "", "", ""}},
    {"(None) empties its row after the others were shared as if it stayed",
     {{0, "Co60"}, {1, "Cs137"}, {2, "(None)"}},
     {"33.33", "33.33", "", "", ""},
     {"Co60", "Cs137", "", "", ""}},
    {"(None) in the only row leaves everything empty", {{0, "Co60"}, {0, "(None)"}}, {"", "", "", "", ""}, {}},
    {"typed shares above 100 leave a negative one",
     {{0, nullptr, "70"}, {1, nullptr, "50"}, {0, "Co60"}, {1, "Cs137"}, {2, "Na22"}},
     {"70", "50", "-20", "", ""},
     {"Co60", "Cs137", "Na22", "", ""}},
    {"typed 52.2 + 23.1 + 24.7 count as 100 when a fourth is chosen",
     {{0, "A"}, {1, "B"}, {2, "C"}, {0, nullptr, "52.2"}, {1, nullptr, "23.1"}, {2, nullptr, "24.7"}, {3, "D"}},
     {"25", "25", "25", "25", ""},
     {"A", "B", "C", "D", ""}},
    {"the rest is given in hundredths",
     {{0, nullptr, "33.333"}, {1, nullptr, "33.333"}, {0, "A"}, {1, "B"}, {2, "C"}},
     {"33.333", "33.333", "33.33", "", ""},
     {"A", "B", "C", "", ""}},
    {"a percentage that is no number counts as 0",
     {{0, nullptr, "abc"}, {0, "Co60"}, {1, "Cs137"}},
     {"50", "50", "", "", ""},
     {"Co60", "Cs137", "", "", ""}},
};

TEST(ShareOut, SequencesOfChoicesAndTypedShares) {
    for (const auto& format : {NumberFormat{"."}, NumberFormat{","}}) {
        for (const auto& c : kCases) {
            Rows isotopes;
            Rows ratios = run(c.steps, format, &isotopes);
            // Turning commas back into points would also let a wrongly written point pass in the
            // comma run; the next test covers that.
            for (auto& ratio : ratios)
                for (char& ch : ratio)
                    if (ch == ',') ch = '.';  // one table for both separators
            EXPECT_EQ(ratios, c.ratios) << c.title << " (decimal " << format.decimal_point << ")";
            EXPECT_EQ(isotopes, c.isotopes) << c.title;
        }
    }
}

// Three equal shares are a short way to a result with decimals, and the text is compared as it was
// written.
TEST(ShareOut, WritesTheLocaleDecimalSeparator) {
    const Rows ratios = run({{0, "Co60"}, {1, "Cs137"}, {2, "Na22"}}, NumberFormat{","});
    EXPECT_EQ(ratios[0], "33,33");
}

}  // namespace
