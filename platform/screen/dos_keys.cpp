/*
 * Translates key names into what a DOS keyboard would queue, and puts such keys into the queue. A
 * name is tried as a single character first, then as a Ctrl combination, then against the table of
 * named keys; the first form that fits decides, even when it ends in a refusal.
 */
#include "platform/screen/dos_keys.hpp"

#include <array>
#include <cctype>

#include "platform/keyboard.hpp"
#include "platform/screen/cp737_input.hpp"

namespace platform::detail {
namespace {

namespace scan = keyboard::scan;

struct NamedKey {
    std::string_view name;
    DosKey key;
};

constexpr DosKey character(std::uint8_t code) { return {code, false}; }
constexpr DosKey extended(int scan_code) { return {static_cast<std::uint8_t>(scan_code), true}; }

// The size is written out, so it has to grow with the table. A size that is too large would
// compile and leave entries with empty names at the end.
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"F1", extended(scan::f1)},      {"F2", extended(scan::f2)},
    {"F3", extended(scan::f3)},      {"F4", extended(scan::f4)},
    {"F5", extended(scan::f5)},      {"F6", extended(scan::f6)},
    {"F7", extended(scan::f7)},      {"F8", extended(scan::f8)},
    {"F9", extended(scan::f9)},      {"F10", extended(scan::f10)},
    {"Esc", character(27)},          {"Enter", character(13)},
    {"Backspace", character(8)},     {"Tab", character(9)},
    {"Space", character(' ')},       {"Left", extended(scan::left)},
    {"Right", extended(scan::right)}, {"Up", extended(scan::up)},
    {"Down", extended(scan::down)},  {"Home", extended(scan::home)},
    {"End", extended(scan::end)},    {"Ins", extended(scan::insert)},
    {"Del", extended(scan::del)},    {"PgUp", extended(scan::page_up)},
    {"PgDn", extended(scan::page_down)},
}};

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which plain char can hold for bytes above 127,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<DosKey> key_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // One character stands for itself, letter case kept.
    std::size_t at = 0;
    const auto first = next_utf8(name, at);
    // The test is for one character, not one byte: a Greek letter takes two bytes and still ends
    // exactly at the name's end. For "F1" the decoder stops after the F, so the search goes on.
    if (first && at == name.size()) {
        const auto code = cp737_from_unicode(*first);
        if (!code) return std::nullopt;
        return character(*code);
    }
    constexpr std::string_view kCtrl = "Ctrl+";
    if (name.size() == kCtrl.size() + 1 && same_letters(name.substr(0, kCtrl.size()), kCtrl)) {
        const auto letter = static_cast<unsigned char>(name.back());
        if (!std::isalpha(letter)) return std::nullopt;
        // Letters become control codes 1-26 in either case: Ctrl+B is 'B' - 'A' + 1 = 2.
        return character(static_cast<std::uint8_t>(std::toupper(letter) - 'A' + 1));
    }
    for (const NamedKey& entry : kNamedKeys) {
        if (same_letters(entry.name, name)) return entry.key;
    }
    return std::nullopt;
}

void push_key(DosKey key) {
    if (key.extended) {
        keyboard::push_extended(key.code);
    } else {
        keyboard::push_char(key.code);
    }
}

}  // namespace platform::detail
