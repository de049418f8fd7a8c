#include "platform/screen/cp737_input.hpp"

#include <array>

namespace platform::detail {
namespace {

// Unicode of the bytes 0x80-0xFF: Greek capitals and small letters, the box
// drawing block of the PC page, accented Greek, then a few signs.
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80: capitals Alpha to Omega (no capital final sigma)
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398,
    0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0,
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9,
    // 0x98: small alpha to psi, final sigma after sigma
    0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8,
    0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, 0x03C0,
    0x03C1, 0x03C3, 0x03C2, 0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8,
    // 0xB0: box drawing and shades
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: omega, accented small letters, accented capitals
    0x03C9, 0x03AC, 0x03AD, 0x03AE, 0x03CA, 0x03AF, 0x03CC, 0x03CD,
    0x03CB, 0x03CE, 0x0386, 0x0388, 0x0389, 0x038A, 0x038C, 0x038E,
    // 0xF0
    0x038F, 0x00B1, 0x2265, 0x2264, 0x03AA, 0x03AB, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

std::optional<std::uint8_t> cp737_from_unicode(char32_t code_point) {
    if (code_point == 0) return std::nullopt;
    if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == code_point) return static_cast<std::uint8_t>(0x80 + i);
    }
    // The Greek question mark is written as a semicolon.
    if (code_point == 0x037E) return static_cast<std::uint8_t>(';');
    return std::nullopt;
}

std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at) {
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
    std::size_t next = at;
    for (int i = 0; i < extra; ++i, ++next) {
        if (next >= text.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(text[next]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte & 0x3F);
    }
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
