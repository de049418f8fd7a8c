/*
 * Turns typed UTF-8 into code page 737 bytes in two steps: a decoder takes one character off the
 * text, and a lookup finds its byte. The whole-text conversion repeats both until the text is used
 * up and gives up at the first character that fails either, so it never returns a partial result.
 */
#include "platform/screen/cp737_input.hpp"

#include "platform/font/cp737.hpp"

namespace platform::detail {

std::optional<std::uint8_t> cp737_from_unicode(char32_t code_point) {
    if (code_point == 0) return std::nullopt;
    if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
    // ASCII has already been answered, so only the upper half of the table is searched.
    for (std::size_t code = 0x80; code < kCp737ToUnicode.size(); ++code) {
        if (kCp737ToUnicode[code] == code_point) return static_cast<std::uint8_t>(code);
    }
    // The Greek question mark is written as a semicolon.
    if (code_point == 0x037E) return static_cast<std::uint8_t>(';');
    return std::nullopt;
}

std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at) {
    // The caller must make sure that `at` lies inside the text; there is no check for the end
    // here.
    const auto lead = static_cast<unsigned char>(text[at]);
    ++at;
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Continuation bytes are read through a separate index, so a broken sequence leaves `at` just
    // past the lead byte and decoding can resume there.
    std::size_t next = at;
    for (int i = 0; i < extra; ++i, ++next) {
        if (next >= text.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(text[next]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte & 0x3F);
    }
    // Indexed by the number of continuation bytes. C0 AF would decode to 0x2F, which is below 0x80
    // and belongs in one byte, so it is refused.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF) return std::nullopt;  // overlong or out of range
    at = next;
    return value;
}

std::optional<std::string> cp737_from_utf8(std::string_view text) {
    std::string bytes;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto code_point = next_utf8(text, at);
        if (!code_point) return std::nullopt;
        const auto byte = cp737_from_unicode(*code_point);
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

}  // namespace platform::detail
