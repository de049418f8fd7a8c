// The input script reader: what each line becomes, and which lines are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/cp737_input.hpp"
#include "platform/screen/input_script.hpp"

namespace {

using platform::detail::DosKey;
using platform::detail::parse_input_script;
using platform::detail::ScriptStep;
using Kind = ScriptStep::Kind;

// A step written compactly for the tables.
std::string describe(const ScriptStep& step) {
    // Only the fields that belong to the step's kind are written out, so a mismatch in the tables
    // points to something the step really uses.
    switch (step.kind) {
        case Kind::key:
            return (step.key.extended ? "ext " : "key ") + std::to_string(step.key.code);
        case Kind::press:
            return "press " + std::to_string(step.x) + " " + std::to_string(step.y) + " " +
                   std::to_string(step.buttons);
        case Kind::release:
            return "release";
        case Kind::move:
            return "move " + std::to_string(step.x) + " " + std::to_string(step.y);
        case Kind::wait: {
            char text[32];
            // Three fixed decimals make the text comparable: 0.25 is written as 0.250.
            std::snprintf(text, sizeof text, "wait %.3f", step.seconds);
            return text;
        }
        case Kind::snapshot:
            return "snapshot " + step.file;
        case Kind::close:
            return "close";
    }
    return "?";
}

std::vector<std::string> describe_all(const std::string& script) {
    const auto parsed = parse_input_script(script);
    // A parse error is reported here but does not stop the function, so the caller's comparison of
    // the steps fails as well and shows what was missing.
    EXPECT_EQ(parsed.error, "") << script;
    std::vector<std::string> steps;
    for (const auto& step : parsed.steps) steps.push_back(describe(step));
    return steps;
}

TEST(InputScript, EachCommandBecomesItsSteps) {
    struct Case {
        const char* script;
        std::vector<std::string> steps;
    };
    // One line can give several steps: a click is a press and a release, and typed text gives one
    // key for each character. Typed Greek letters become code page 737 bytes, so α is 152 and Σ is
    // 145. Buttons are numbered 1 for left, 2 for right and 3 for both. Comments, blank lines and
    // carriage returns at line ends give no steps.
    const Case cases[] = {
        {"key F10", {"ext 68"}},
        {"key Enter", {"key 13"}},
        {"  key   x  ", {"key 120"}},
        {"type ab", {"key 97", "key 98"}},
        {"type  a b ", {"key 32", "key 97", "key 32", "key 98", "key 32"}},  // blanks after the first are typed
        {"type αΣ", {"key 152", "key 145"}},
        {"click 12 34", {"press 12 34 1", "release"}},
        {"rclick 5 6", {"press 5 6 2", "release"}},
        {"press 1 2", {"press 1 2 1"}},
        {"press 1 2 right", {"press 1 2 2"}},
        {"press 1 2 both", {"press 1 2 3"}},
        {"release", {"release"}},
        {"move -3 900", {"move -3 900"}},  // the driver clamps, not the script
        {"wait 0.25", {"wait 0.250"}},
        {"wait 3", {"wait 3.000"}},
        {"snapshot after.png", {"snapshot after.png"}},
        {"# key F1\n\n\t\nkey Esc\r\n", {"key 27"}},
        {"key a\r\nkey b", {"key 97", "key 98"}},
        {"key F2\nclose\n# nothing more\n", {"ext 60", "close"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe_all(c.script), c.steps) << c.script;
    }
}

TEST(InputScript, StepsRememberTheirLine) {
    const auto parsed = parse_input_script("# start\nkey a\n\nclick 1 2\n");
    ASSERT_EQ(parsed.steps.size(), 3u);
    EXPECT_EQ(parsed.steps[0].line, 2);
    EXPECT_EQ(parsed.steps[1].line, 4);
    EXPECT_EQ(parsed.steps[2].line, 4);
}

TEST(InputScript, FaultyLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Command words must be in lower case, unlike key names. The message quotes the offending word
    // where there is one. Coordinates must be whole numbers, waits may not be negative, and a
    // snapshot name may not contain a path. "close" has to be the last command, and the error
    // names both the line that follows and the line of the close itself.
    const Case cases[] = {
        {"hop", "input script line 1: unknown command \"hop\""},
        {"KEY a", "input script line 1: unknown command \"KEY\""},
        {"key a\nkey F11", "input script line 2: unknown key \"F11\""},
        {"key", "input script line 1: unknown key \"\""},
        {"key Ctrl+1", "input script line 1: unknown key \"Ctrl+1\""},
        {"key €", "input script line 1: unknown key \"€\""},
        {"key a b", "input script line 1: unexpected \"b\""},
        {"type", "input script line 1: nothing to type"},
        {"type price 5€", "input script line 1: text with a character outside code page 737"},
        {"click 10", "input script line 1: expected two whole numbers X Y"},
        {"click 10 2.5", "input script line 1: expected two whole numbers X Y"},
        {"click 10 20 30", "input script line 1: unexpected \"30\""},
        {"press 1 2 middle", "input script line 1: button \"middle\" is not left, right or both"},
        {"wait", "input script line 1: expected a number of seconds"},
        {"wait -1", "input script line 1: expected a number of seconds"},
        {"wait soon", "input script line 1: expected a number of seconds"},
        {"snapshot", "input script line 1: snapshot needs a plain file name"},
        {"snapshot ../up.png", "input script line 1: snapshot needs a plain file name"},
        {"snapshot /tmp/x.png", "input script line 1: snapshot needs a plain file name"},
        {"release now", "input script line 1: unexpected \"now\""},
        {"close now", "input script line 1: unexpected \"now\""},
        {"close\nkey Esc", "input script line 2: nothing may follow \"close\" (line 1)"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_input_script(c.script);
        EXPECT_EQ(parsed.error, c.error) << c.script;
        // The first line of "key a\nkey F11" is fine, yet its step is dropped too: a script is
        // accepted whole or not at all.
        EXPECT_TRUE(parsed.steps.empty()) << c.script;  // a faulty script runs nothing
    }
}

TEST(CodePage737, TypedCharactersBecomeTheirBytes) {
    struct Case {
        char32_t code_point;
        int byte;  // -1: none
    };
    // The small Greek letters are not in one run: α to ψ take 0x98 to 0xAF, then come the shades
    // and box characters up to 0xDF, and ω follows at 0xE0. Final ς has its own place right after
    // σ. Code point 0 has no byte; in the keyboard queue a 0 announces an extended key.
    const Case cases[] = {
        {U'A', 'A'},   {U'~', '~'},   {U'\t', 9},    {0, -1},
        {U'Α', 0x80},  {U'Ρ', 0x90},  {U'Σ', 0x91},  {U'Ω', 0x97},
        {U'α', 0x98},  {U'ρ', 0xA8},  {U'σ', 0xA9},  {U'ς', 0xAA},  {U'ψ', 0xAF},
        {U'ω', 0xE0},  {U'ά', 0xE1},  {U'ώ', 0xE9},  {U'Ά', 0xEA},  {U'Ώ', 0xF0},
        {U'░', 0xB0},  {U'═', 0xCD},  {U'▀', 0xDF},
        {U'±', 0xF1},  {U'°', 0xF8},  {U'²', 0xFD},  {0x00A0, 0xFF},
        {U'é', -1},    {U'€', -1},    {U'Ä', -1},
    };
    for (const Case& c : cases) {
        const auto byte = platform::detail::cp737_from_unicode(c.code_point);
        // A missing byte is turned into -1, so that one comparison covers both outcomes.
        EXPECT_EQ(byte ? static_cast<int>(*byte) : -1, c.byte) << static_cast<unsigned>(c.code_point);
    }
}

TEST(CodePage737, EveryUpperByteHasItsOwnCharacter) {
    // Each byte 0x80-0xFF is reached from exactly one character of the Greek and
    // box-drawing blocks and the signs, so no two table entries collide.
    std::vector<int> hits(256, 0);
    // Both ends of each range are included.
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x00A0, 0x00FF}, {0x0370, 0x03FF}, {0x2200, 0x22FF}, {0x2070, 0x207F}, {0x2500, 0x25FF}};
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c) {
            // Bytes below 0x80 are left out, since the count concerns only the upper half of the
            // table.
            if (const auto byte = platform::detail::cp737_from_unicode(c); byte && *byte >= 0x80) ++hits[*byte];
        }
    }
    // A count of 0 would mean a byte that no character reaches, and 2 would mean two characters
    // sharing it.
    for (int byte = 0x80; byte < 0x100; ++byte) EXPECT_EQ(hits[byte], 1) << std::hex << byte;
}

TEST(CodePage737, MalformedUtf8IsRefused) {
    // In order: a first byte with nothing after it, a first byte followed by a plain letter, a
    // slash encoded in more bytes than allowed, a byte that UTF-8 never uses, and a three-byte
    // character cut short.
    for (const char* text : {"\xCE", "\xCE\x41", "\xC0\xAF", "\xFF", "\xE2\x82"}) {
        EXPECT_FALSE(platform::detail::cp737_from_utf8(text).has_value()) << text;
    }
    // Valid text gives one byte per character: A stays as it is and β becomes 0x99.
    EXPECT_EQ(platform::detail::cp737_from_utf8("Aβ"), std::string("A\x99"));
}

}  // namespace
