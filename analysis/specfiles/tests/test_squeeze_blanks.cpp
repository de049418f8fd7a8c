// Runs of blanks shrink to their last blank; trailing blanks go.
#include <gtest/gtest.h>

#include "analysis/specfiles/squeeze_blanks.hpp"

namespace {

TEST(SqueezeBlanks, RunsShrinkToOneBlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"  4096    2.0", " 4096 2.0"},  // two blanks, 4096, four blanks, 2.0
        {"  4096    2.0   ", " 4096 2.0"},
        {"1 2  3   4", "1 2 3 4"},
        {"no-blanks", "no-blanks"},
        {"    ", ""},
        {"", ""},
        {"a\t  b", "a\t b"},  // only blanks count
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(specfiles::squeeze_blanks(in), out) << '"' << in << '"';
}

}  // namespace
