#pragma once
// The prompt line's number entry without the screen: the 43-character line
// editor and the turning of its text into at most two numbers.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace display {

inline constexpr double kNumberNotGiven = -990000000.0;
inline constexpr double kNotGivenBelow = -980000000.0;
inline constexpr std::size_t kEntryLineLength = 43;
inline constexpr int kEntryFullAt = 40;  // the cursor reaching this column ends the entry

// Key codes the editor knows (extended keys as scan code * 256).
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyLeft = 19200;
inline constexpr int kKeyRight = 19712;
inline constexpr int kKeyDel = 21248;

// Column 1 stays a blank; typed characters go to columns 2 onwards.
class EntryLineEditor {
public:
    enum class Outcome { editing, accept, full, cancel };

    Outcome apply_key(int key);
    std::string_view text() const { return {line_.data(), line_.size()}; }
    char at(int column) const { return line_.at(static_cast<std::size_t>(column - 1)); }
    int cursor() const { return cursor_; }  // p, 1-based
    int length() const { return length_; }  // n
    bool typed_anything() const { return length_ > 1; }
    void reset();

private:
    std::array<char, kEntryLineLength> line_ = blank_line();
    int cursor_ = 1;
    int length_ = 1;
    static std::array<char, kEntryLineLength> blank_line();
};

struct EnteredNumbers {
    bool read = false;        // false: too little was typed to read anything
    double first = 0.0;
    double second = 0.0;      // 0.0 when not given (fewer is then true)
    bool fewer = true;        // fewer than two numbers
    bool had_point = false;   // a decimal point was typed: the numbers are energies
    bool fwhm_taken = false;  // FWHM mode: first lies in the accepted range
};

// Cleans and reads the line as the entry does on Enter or a full line:
// separators and stray characters become blanks, a second ".." cuts the line.
// Only an upper-case E introduces an exponent: "1e3" reads as 1 and 3.
EnteredNumbers read_entered_numbers(std::string_view line, bool fwhm_mode);

// The FWHM a typed number may set, in keV (both ends excluded).
constexpr bool is_acceptable_fwhm(double kev) { return kev > 0.04 && kev < 500.0; }

}  // namespace display
