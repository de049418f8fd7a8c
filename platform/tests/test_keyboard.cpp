// The keyboard queue and the key names of input scripts.
#include <gtest/gtest.h>

#include "platform/keyboard.hpp"
#include "platform/screen/dos_keys.hpp"

namespace {

namespace keyboard = platform::keyboard;
using platform::detail::DosKey;
using platform::detail::key_from_name;

// The queue counts bytes, not keys: 'q' takes one, Del takes two (a 0 and then its scan code 83),
// and 0x98 takes one, which makes the 4 that queued() reports. Reading must use the same order,
// since a 0 only has meaning together with the byte behind it.
TEST(Keyboard, QueueKeepsOrderAndExtendedKeysComeAsZeroThenScanCode) {
    keyboard::flush();
    EXPECT_FALSE(keyboard::key_waiting());
    keyboard::push_char('q');
    keyboard::push_extended(keyboard::scan::del);
    keyboard::push_char(0x98);
    EXPECT_TRUE(keyboard::key_waiting());
    EXPECT_EQ(keyboard::queued(), 4u);
    EXPECT_EQ(keyboard::read_char(), 'q');
    EXPECT_EQ(keyboard::read_char(), 0);
    EXPECT_EQ(keyboard::read_char(), 83);
    EXPECT_EQ(keyboard::read_char(), 0x98);  // unsigned, as DOS gives it
    EXPECT_FALSE(keyboard::key_waiting());
}

TEST(Keyboard, FlushEmptiesTheTypeAhead) {
    keyboard::push_char('a');
    keyboard::push_extended(keyboard::scan::f1);
    keyboard::flush();
    EXPECT_FALSE(keyboard::key_waiting());
    EXPECT_EQ(keyboard::queued(), 0u);
}

TEST(Keyboard, FullQueueDropsWholeKeysOnly) {
    keyboard::flush();
    // Pushes until the length stops growing, which is the sign that a push was dropped. The bound
    // of 10000 ends the loop even if the queue never refuses anything.
    while (keyboard::queued() < 10000) {
        const std::size_t before = keyboard::queued();
        keyboard::push_char('x');
        if (keyboard::queued() == before) break;
    }
    const std::size_t full = keyboard::queued();
    keyboard::push_extended(keyboard::scan::f2);
    EXPECT_EQ(keyboard::queued(), full);  // neither the 0 nor the scan code alone
    keyboard::flush();
}

TEST(KeyboardDeathTest, ReadWithNoInputSourceEndsTheRunInsteadOfHanging) {
    // The queue must be empty here, or read_char would return a leftover byte instead of reaching
    // the exit with code 3.
    keyboard::flush();
    EXPECT_EXIT(keyboard::read_char(), testing::ExitedWithCode(3),
                "korlan: no input source while the program waits for input");
}

TEST(KeyNames, NamesGiveTheirDosCodes) {
    struct Case {
        const char* name;
        int code;
        bool extended;
    };
    // Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+B is 2 and Ctrl+Z is
    // 26. Longer names ignore case ("esc", "pgdn"), but a single character stands for itself, so
    // "a" and "A" differ. Greek letters give their code page 737 byte.
    const Case cases[] = {
        {"F1", 59, true},     {"F2", 60, true},    {"F9", 67, true},     {"F10", 68, true},
        {"Left", 75, true},   {"Right", 77, true}, {"Up", 72, true},     {"Down", 80, true},
        {"Home", 71, true},   {"End", 79, true},   {"PgUp", 73, true},   {"PgDn", 81, true},
        {"Ins", 82, true},    {"Del", 83, true},   {"Esc", 27, false},   {"Enter", 13, false},
        {"Backspace", 8, false}, {"Tab", 9, false}, {"Space", 32, false}, {"esc", 27, false},
        {"pgdn", 81, true},   {"Ctrl+B", 2, false}, {"ctrl+a", 1, false}, {"Ctrl+Z", 26, false},
        {"a", 'a', false},    {"A", 'A', false},   {"1", '1', false},    {"#", '#', false},
        {"λ", 0xA2, false},   {"Ω", 0x97, false},
    };
    for (const Case& c : cases) {
        const auto key = key_from_name(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, (DosKey{static_cast<std::uint8_t>(c.code), c.extended})) << c.name;
    }
}

TEST(KeyNames, UnknownNamesAreRefused) {
    // The last name is the first byte of a two-byte UTF-8 character without its second.
    for (const char* name : {"", "F0", "F11", "Escape", "Ctrl+", "Ctrl+1", "Ctrl+BB", "ab", "€", "\xCE"}) {
        EXPECT_FALSE(key_from_name(name).has_value()) << name;
    }
}

}  // namespace
