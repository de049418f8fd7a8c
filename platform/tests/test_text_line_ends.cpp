#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_files.hpp"

// A text line comes back without its line end, whichever the file has; no
// carriage return stays at its end, however many there were.
namespace {

TEST(TextLineEnds, NoTrailingCarriageReturnStays) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\r\nb\r\r\r\n", {"a", "b"}},
        {"\r\r\n\r\n", {"", ""}},
        {"a\rb\r\n", {"a\rb"}},  // a carriage return inside the line is text
        {"last\r", {"last"}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        std::vector<std::string> lines;
        std::string line;
        while (platform::read_text_line(in, line)) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

}  // namespace
