#pragma once
// Typed text arrives as Unicode (UTF-8); the programs read code page 737 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

// The code page 737 byte of a character, or nullopt when the page has none
// (and for U+0000, which no key produces).
std::optional<std::uint8_t> cp737_from_unicode(char32_t code_point);

// Decodes the next UTF-8 character at `at` and moves past it; nullopt (and a
// move of one byte) for a malformed sequence.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at);

// The whole text in code page 737, or nullopt when a character has no byte there.
std::optional<std::string> cp737_from_utf8(std::string_view text);

}  // namespace platform::detail
