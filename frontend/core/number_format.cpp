/*
 * Converts between numbers and text with a given decimal separator, independently of the C and C++
 * locale settings. parse_number checks the text by hand while building a copy with a point, then
 * lets from_chars compute the value. parse_typed_number runs it a second time with the other
 * separator if the first try fails.
 */
#include "frontend/core/number_format.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace frontend {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

}  // namespace

std::optional<double> parse_number(std::string_view text, const NumberFormat& format) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    // Rebuilt in the form from_chars reads, which knows only the point.
    std::string plain;
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') {
        // Only a minus is copied, because from_chars refuses a leading plus.
        if (text[at] == '-') plain += '-';
        ++at;
    }
    std::size_t end = skip_digits(text, at);
    std::size_t digits = end - at;
    plain.append(text.substr(at, end - at));
    at = end;
    const std::string_view point = format.decimal_point;
    if (!point.empty() && text.substr(at, point.size()) == point) {
        at += point.size();
        end = skip_digits(text, at);
        digits += end - at;
        plain += '.';
        plain.append(text.substr(at, end - at));
        at = end;
    }
    // Digits are counted on both sides of the separator, so ".5" and "5." pass but "." does not.
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        plain += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
        end = skip_digits(text, at);
        if (end == at) return std::nullopt;
        plain.append(text.substr(at, end - at));
        at = end;
    }
    // Leftover text makes it no number; this is what refuses group separators, as in "1,234.5"
    // with a point.
    if (at != text.size()) return std::nullopt;

    double value = 0.0;
    const auto [stop, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Values beyond the range of double, such as 1E999, are refused here.
    if (error != std::errc() || stop != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> parse_typed_number(std::string_view text, const NumberFormat& format) {
    if (auto value = parse_number(text, format)) return value;
    // With a point as the locale's separator, "1,5" fails above and is read here as 1.5; likewise
    // "1,234" becomes 1.234, not 1234.
    return parse_number(text, NumberFormat{format.decimal_point == "," ? "." : ","});
}

std::string format_general(double value, const NumberFormat& format) {
    if (value == 0.0) return "0";  // also -0
    char buffer[40];
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 comes out as 0.3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text;
    for (const char* c = buffer; c != result.ptr; ++c) {
        if (*c == '.') text += format.decimal_point;
        else if (*c == 'e') text += 'E';
        else text += *c;
    }
    return text;
}

}  // namespace frontend
