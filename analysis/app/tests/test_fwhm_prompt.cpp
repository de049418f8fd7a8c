// The prompt of FIT on FWH: the reference FWHM in columns 17-20 and the flag
// mark in column 16.
#include <gtest/gtest.h>

#include <string>

#include "analysis/app/fwhm_prompt.hpp"

namespace {

TEST(FwhmPrompt, ValueFieldAndFlagMark) {
    struct Case {
        float fwhm;
        const char* field;  // columns 17-20
    };
    // Two decimals below 1 keV, one up to 10, none from 10, four columns from 100;
    // 0.999 rounds to 1.00, which three columns cannot hold.
    const Case values[] = {{0.2f, ".20 "}, {1.95f, "2.0 "}, {12.0f, "12. "}, {150.0f, "150."}, {0.999f, "*** "}};
    struct Flags {
        FwhmFlags flags;
        char mark;  // column 16
    };
    const Flags flag_cases[] = {{{false, false}, '='}, {{true, false}, '*'}, {{false, true}, '@'}, {{true, true}, '*'}};
    for (const Case& v : values) {
        for (const Flags& f : flag_cases) {
            std::string expected = "REDEFINE FWHM [=     keV]:      OR PRESS";
            expected[15] = f.mark;
            expected.replace(16, 4, v.field);
            EXPECT_EQ(app::fwhm_prompt_text(v.fwhm, f.flags), expected)
                << v.fwhm << " fixed " << f.flags.fixed << " common " << f.flags.common;
        }
    }
}

}  // namespace
