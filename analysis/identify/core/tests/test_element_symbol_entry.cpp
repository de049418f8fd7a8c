/*
 * Feeds key codes one at a time to an ElementSymbolEntry and checks how it reacts. The entry
 * remembers the letters typed so far, so the order of the keys matters and each case starts with a
 * fresh one. One test judges whole key sequences by their end, the other follows echo and erasure
 * key by key.
 */
#include "analysis/identify/core/element_symbol_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using identify::SymbolStep;

// Left is 75 * 256 = 19200, beyond the range of a byte, so it cannot collide with a character
// code.
constexpr std::int32_t kEnter = 13, kBackspace = 8, kEscape = 27, kClick = 2, kLeft = 75 * 256;

struct KeyCase {
    const char* name;
    std::vector<std::int32_t> keys;
    SymbolStep last_step;
    std::string symbol;  // two characters when accepted
};

TEST(ElementSymbolEntry, KeyTable) {
    const std::vector<KeyCase> cases = {
        {"f E Enter", {'f', 'E', kEnter}, SymbolStep::accepted, "Fe"},
        {"u Enter", {'u', kEnter}, SymbolStep::accepted, "U "},
        {"u blank then a key", {'u', ' ', 'x'}, SymbolStep::accepted, "U "},
        {"F e Backspace r Enter", {'F', 'e', kBackspace, 'r', kEnter}, SymbolStep::accepted, "Fr"},
        {"c Left o click", {'c', kLeft, 'c', 'o', kClick}, SymbolStep::accepted, "Co"},
        {"Esc", {kEscape}, SymbolStep::left, ""},
        {"a letter then Esc", {'n', kEscape}, SymbolStep::left, ""},
        {"Enter with nothing", {kEnter}, SymbolStep::left, ""},
        {"blank with nothing", {' '}, SymbolStep::left, ""},
        {"Xx", {'X', 'X', kEnter}, SymbolStep::accepted, "Xx"},
    };
    for (const KeyCase& c : cases) {
        identify::ElementSymbolEntry entry;
        identify::SymbolReaction reaction;
        // Only the reaction to the last key survives the loop; an earlier wrong step shows only
        // through its effect on the end.
        for (std::int32_t key : c.keys) reaction = entry.feed(key);
        EXPECT_EQ(reaction.step, c.last_step) << c.name;
        if (c.last_step == SymbolStep::accepted) {
            EXPECT_EQ(std::string({entry.first(), entry.second()}), c.symbol) << c.name;
        }
    }
}

TEST(ElementSymbolEntry, EchoesAndErasesCellByCell) {
    identify::ElementSymbolEntry entry;
    // A digit takes no cell: the f that follows still lands in cell 1.
    EXPECT_EQ(entry.feed('1').step, SymbolStep::ignored);
    identify::SymbolReaction first = entry.feed('f');
    EXPECT_EQ(first.step, SymbolStep::echo);
    EXPECT_EQ(first.cell, 1);
    EXPECT_EQ(first.letter, 'F');
    EXPECT_EQ(entry.next_cell(), 2);
    identify::SymbolReaction second = entry.feed('E');
    EXPECT_EQ(second.cell, 2);
    EXPECT_EQ(second.letter, 'e');
    identify::SymbolReaction erased = entry.feed(kBackspace);
    EXPECT_EQ(erased.step, SymbolStep::erase);
    EXPECT_EQ(erased.cell, 2);
    EXPECT_EQ(entry.feed(kBackspace).cell, 1);
    // With nothing typed, Backspace is ignored, whereas Enter or a blank leaves the entry.
    EXPECT_EQ(entry.feed(kBackspace).step, SymbolStep::ignored);
    EXPECT_EQ(entry.typed(), 0);
}

}  // namespace
