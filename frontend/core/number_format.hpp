#pragma once
// Numbers as the user reads and types them: the decimal separator comes from
// the user's locale (the Qt layer fills it in), so the rules stay testable
// without Qt. Group separators are refused on reading and never written.
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct NumberFormat {
    std::string decimal_point = ".";
};

// Blanks around the number are allowed; anything else that is not
// [sign] digits [decimal digits] [E|e [sign] digits] makes it no number.
std::optional<double> parse_number(std::string_view text, const NumberFormat& format);

// A number the user typed into a box the simulator reads: in the locale's
// form, or else with the other decimal separator (a point for a comma and
// the other way round), since the simulator takes both.
std::optional<double> parse_typed_number(std::string_view text, const NumberFormat& format);

// General format: up to 15 significant digits, no trailing zeros, exponent
// only where the plain form would be too long (1E-05).
std::string format_general(double value, const NumberFormat& format);

}  // namespace frontend
