#pragma once
// The two-letter element symbol typed on the message line, key by key: the
// first letter in upper case, the second in lower case; Enter after one
// letter, or a blank as the second character, makes a one-letter symbol.
#include <cstdint>

namespace identify {

enum class SymbolStep {
    ignored,   // nothing changes
    echo,      // show `letter` in cell `cell`
    erase,     // clear cell `cell`
    accepted,  // the symbol is complete: first(), second()
    left,      // the entry was given up
};

struct SymbolReaction {
    SymbolStep step = SymbolStep::ignored;
    int cell = 0;  // 1 or 2
    char letter = ' ';
};

class ElementSymbolEntry {
public:
    // key: a character code, an extended key as scan code x 256, 2 for a left click.
    SymbolReaction feed(std::int32_t key);
    int typed() const { return typed_; }
    // The cell the next letter takes (1 or 2; 3 once both are typed).
    int next_cell() const { return typed_ + 1; }
    char first() const { return first_; }
    char second() const { return second_; }

private:
    int typed_ = 0;
    char first_ = ' ', second_ = ' ';
};

}  // namespace identify
