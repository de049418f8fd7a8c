#pragma once
// Keys by name, as input scripts write them: "F1".."F10", "Esc", "Enter",
// "Backspace", "Tab", "Space", the cursor block, "Ctrl+B", or one character.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::detail {

// What one key puts into the keyboard queue: a character code, or a 0 and a
// scan code when extended.
struct DosKey {
    std::uint8_t code = 0;
    bool extended = false;
    bool operator==(const DosKey&) const = default;
};

std::optional<DosKey> key_from_name(std::string_view name);

void push_key(DosKey key);

}  // namespace platform::detail
