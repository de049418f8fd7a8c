/*
 * Builds an element symbol from single keys, with the number of characters taken so far as its
 * state. Each call to feed returns one reaction telling the caller what to draw or that the entry
 * is over. A second character, letter or blank, still waits for one more key, which either erases
 * it or accepts the symbol.
 */
#include "analysis/identify/core/element_symbol_entry.hpp"

namespace identify {

namespace {

constexpr std::int32_t kClick = 2, kBackspace = 8, kEnter = 13, kEscape = 27, kBlank = 32;
constexpr std::int32_t kLeftArrow = 75 * 256, kDelete = 83 * 256;

bool is_erase(std::int32_t key) { return key == kBackspace || key == kLeftArrow || key == kDelete; }
bool is_letter(std::int32_t key) { return key >= 65 && key <= 122; }

}  // namespace

SymbolReaction ElementSymbolEntry::feed(std::int32_t key) {
    if (typed_ == 2) {
        // One key after the second character: erase it, or accept the symbol.
        if (is_erase(key)) {
            // Back to one letter; first_ stays, so only the second has to be typed again.
            typed_ = 1;
            second_ = ' ';
            return {SymbolStep::erase, 2, ' '};
        }
        return {SymbolStep::accepted, 0, ' '};
    }
    if (is_letter(key)) {
        if (typed_ == 0) {
            first_ = static_cast<char>(key > 96 ? key - 32 : key);
            typed_ = 1;
            return {SymbolStep::echo, 1, first_};
        }
        second_ = static_cast<char>(key < 97 ? key + 32 : key);
        typed_ = 2;
        return {SymbolStep::echo, 2, second_};
    }
    if (is_erase(key)) {
        if (typed_ == 0) return {};
        typed_ = 0;
        first_ = ' ';
        return {SymbolStep::erase, 1, ' '};
    }
    if (key == kEnter) {
        if (typed_ == 0) return {SymbolStep::left, 0, ' '};
        // Enter accepts at once, whereas a blank fills cell 2 and waits for a further key.
        second_ = ' ';
        return {SymbolStep::accepted, 0, ' '};
    }
    if (key == kBlank) {
        if (typed_ == 0) return {SymbolStep::left, 0, ' '};
        second_ = ' ';
        typed_ = 2;
        return {SymbolStep::echo, 2, ' '};
    }
    if (key == kEscape || key == kClick) return {SymbolStep::left, 0, ' '};
    return {};
}

}  // namespace identify
