#pragma once
// Record helpers shared by the three programs.
//
// Fixed-column output (the notation of the file layouts):
//   In    integer right-justified in n columns, n asterisks when it does not fit;
//   Fw.d  fixed point, w columns, d decimals, right-justified; asterisks when it
//         does not fit. Rounding: the stored binary value rounded to nearest
//         (as printf does); a value that rounds to zero is written without a sign;
//         "0." may lose its leading zero when that alone makes it fit; with
//         d = 0 the point is still written ("  12.");
//   Aw    text in w columns, blank-padded on the right or cut;
//   nX    n blanks.
//
// Free-format input: numbers separated by blanks, commas or tabs; a read that
// needs more numbers than a line holds continues on the next line; what follows
// the last number needed on a line is skipped; an integer item has no decimal
// point; a real item may have a decimal point and an exponent after E (or e).
#include <array>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace rec {

std::string I(long long value, int width);
std::string F(double value, int width, int decimals);
std::string A(std::string_view text, int width);
std::string X(int count);

// Blank-padded comparison of two texts.
bool padded_equal(std::string_view a, std::string_view b);

// A blank-padded text of N characters, starting as blanks; positions 1-based.
template <std::size_t N>
class FixedText {
public:
    FixedText() { chars_.fill(' '); }
    FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit by design
    void assign(std::string_view text) {
        chars_.fill(' ');
        for (std::size_t i = 0; i < N && i < text.size(); ++i) chars_[i] = text[i];
    }
    static constexpr std::size_t size() { return N; }
    char at(std::size_t position) const { return chars_.at(position - 1); }  // 1-based
    void set(std::size_t position, char c) { chars_.at(position - 1) = c; }
    std::string_view view() const { return {chars_.data(), N}; }  // all N characters
    std::string str() const { return std::string(view()); }
    // Length without trailing blanks.
    std::size_t length() const {
        std::size_t n = N;
        while (n > 0 && chars_[n - 1] == ' ') --n;
        return n;
    }
    std::string trimmed() const { return std::string(chars_.data(), length()); }
    bool blank() const { return length() == 0; }
    // Comparison pads the shorter side with blanks.
    bool equals(std::string_view other) const { return padded_equal(view(), other); }
    bool operator==(const FixedText& other) const { return chars_ == other.chars_; }

private:
    std::array<char, N> chars_{};
};

// One item of a free-format read.
using FreeItem = std::variant<std::int32_t*, std::int16_t*, float*, double*>;

enum class FreeStatus {
    ok,
    end_of_input,  // the input ended before every item was read
    bad_item,      // a token that is not a number of the item's kind (or out of
                   // its range); that line is consumed, earlier items keep what was read
};

// Reads the items of one read statement from successive lines of `in`, then
// skips the rest of the line on which the last item stood. Lines may end in
// CR LF or LF.
FreeStatus free_read(std::istream& in, std::span<const FreeItem> items);
FreeStatus free_read(std::istream& in, std::initializer_list<FreeItem> items);

// Single-token parsers with the free-format rules (whole token must match).
bool parse_free_integer(std::string_view token, long long& value);
bool parse_free_real(std::string_view token, double& value);
// Parses one token into the item it is read for; false when it is not a number
// of the item's kind or does not fit the item's type.
bool parse_free_item(std::string_view token, const FreeItem& item);

// What separates two fields of a free-format read.
constexpr bool is_free_separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

// Fills `fields` with the first fields of `text` (a run of blanks, commas or
// tabs separates two fields); returns how many it found.
std::size_t split_free_fields(std::string_view text, std::span<std::string_view> fields);

}  // namespace rec
