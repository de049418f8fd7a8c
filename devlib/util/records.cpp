/*
 * Turns numbers and text into fixed-width columns and reads free-format numbers back from a stream
 * or a single text. The number writers finish in right_justified, so a number too long for its
 * field becomes asterisks instead of shifting the columns after it. Reading goes from line to
 * token to parse_free_item, which picks the integer or real parser by the item's type and stores
 * only a value that fits. Nothing is kept between calls, so a read that ends inside a line drops
 * the rest of it.
 */
#include "devlib/util/records.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/dos_files.hpp"

namespace rec {
namespace {

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

// The length test also keeps the unsigned subtraction below from wrapping. Callers have already
// turned away widths of zero or less, which the casts could not take.
std::string right_justified(const std::string& digits, int width) {
    if (static_cast<int>(digits.size()) > width) return asterisks(width);
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view without_sign(std::string_view token) {
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
    return token;
}

}  // namespace

std::string I(long long value, int width) {
    if (width <= 0) return {};
    return right_justified(std::to_string(value), width);
}

std::string F(double value, int width, int decimals) {
    if (width <= 0) return {};
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return asterisks(width);
    // Beyond 1e300 the printf text would be long; it cannot fit any field anyway.
    if (std::fabs(value) >= 1e300) return asterisks(width);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Only a text made of nothing but sign, zeros and point loses its sign: -0.04 with one decimal
    // prints as "-0.0" and becomes "0.0", while "-0.1" keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);  // rounds to zero: no sign
    if (decimals == 0) text += '.';  // the point is always written
    if (static_cast<int>(text.size()) > width) {
        const bool negative = text.front() == '-';
        const std::size_t zero_at = negative ? 1 : 0;
        if (text.compare(zero_at, 2, "0.") == 0) text.erase(zero_at, 1);
        // A point alone is no number to read back: the value does not fit.
        if (text.find_first_of("0123456789") == std::string::npos) return asterisks(width);
    }
    return right_justified(text, width);
}

std::string A(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string out(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

std::string X(int count) { return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string(); }

bool padded_equal(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char ca = i < a.size() ? a[i] : ' ';
        const char cb = i < b.size() ? b[i] : ' ';
        if (ca != cb) return false;
    }
    return true;
}

bool parse_free_integer(std::string_view token, long long& value) {
    // Passing this check means at least one digit is there, so token.front() is valid. from_chars
    // accepts a minus but no plus, hence the plus is dropped next.
    if (!all_digits(without_sign(token))) return false;
    if (token.front() == '+') token.remove_prefix(1);
    long long v = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (error != std::errc() || end != token.data() + token.size()) return false;
    value = v;
    return true;
}

// The form is checked by hand because strtod alone would also take hexadecimal, "inf" and "nan".
// "5." and ".5" pass; a lone "." and "1E" do not.
bool parse_free_real(std::string_view token, double& value) {
    // [sign] digits [. [digits]] | [sign] . digits, then optionally E|e [sign] digits
    std::string_view rest = without_sign(token);
    const std::size_t exponent_at = rest.find_first_of("Ee");
    const std::string_view mantissa = rest.substr(0, exponent_at);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if (!whole.empty() && !all_digits(whole)) return false;
    if (!fraction.empty() && !all_digits(fraction)) return false;
    if (whole.empty() && fraction.empty()) return false;
    if (exponent_at != std::string_view::npos && !all_digits(without_sign(rest.substr(exponent_at + 1))))
        return false;
    const std::string text(token);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // A number too large for a double comes back from strtod as infinity and is refused here.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool parse_free_item(std::string_view token, const FreeItem& item) {
    if (auto* p = std::get_if<std::int32_t*>(&item)) {
        long long v = 0;
        if (!parse_free_integer(token, v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        **p = static_cast<std::int32_t>(v);
        return true;
    }
    // A well-formed number can still be refused: 40000 suits a 32-bit item but not this one, whose
    // target then keeps its old value.
    if (auto* p = std::get_if<std::int16_t*>(&item)) {
        long long v = 0;
        if (!parse_free_integer(token, v) || v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max())
            return false;
        **p = static_cast<std::int16_t>(v);
        return true;
    }
    double v = 0;
    if (!parse_free_real(token, v)) return false;
    if (auto* p = std::get_if<float*>(&item)) {
        // Tested before the narrowing, since converting a double outside float's range is
        // undefined.
        if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
        **p = static_cast<float>(v);
    } else {
        *std::get<double*>(item) = v;
    }
    return true;
}


// Runs of separators yield no empty fields, so "1,,2" gives two. The fields are views into text,
// whose characters must outlive them; entries past the returned count are left as they were.
std::size_t split_free_fields(std::string_view text, std::span<std::string_view> fields) {
    std::size_t found = 0;
    std::size_t at = 0;
    while (found < fields.size()) {
        while (at < text.size() && is_free_separator(text[at])) ++at;
        if (at >= text.size()) break;
        const std::size_t start = at;
        while (at < text.size() && !is_free_separator(text[at])) ++at;
        fields[found++] = text.substr(start, at - start);
    }
    return found;
}

// A line is fetched only while items are still unfilled, so blank lines are passed over and an
// empty item list reads nothing. Three items over the lines "1 2" and "3 4" receive 1, 2 and 3;
// the 4 is gone with its line.
FreeStatus free_read(std::istream& in, std::span<const FreeItem> items) {
    std::size_t next = 0;
    std::string line;
    while (next < items.size()) {
        if (!platform::read_text_line(in, line)) return FreeStatus::end_of_input;
        std::size_t at = 0;
        while (next < items.size()) {
            while (at < line.size() && is_free_separator(line[at])) ++at;
            if (at >= line.size()) break;
            std::size_t end = at;
            while (end < line.size() && !is_free_separator(line[end])) ++end;
            if (!parse_free_item(std::string_view(line).substr(at, end - at), items[next])) return FreeStatus::bad_item;
            ++next;
            at = end;
        }
    }
    return FreeStatus::ok;
}

FreeStatus free_read(std::istream& in, std::initializer_list<FreeItem> items) {
    return free_read(in, std::span<const FreeItem>(items.begin(), items.size()));
}

}  // namespace rec
