/*
 * Edits the typed line one key at a time and turns the finished text into one or two numbers. The
 * editor keeps the line, the cursor and the length; its first column stays blank, and
 * read_entered_numbers counts on that in its length checks. Unwanted characters become blanks, so
 * they also separate numbers.
 */
#include "analysis/display/number_entry_line.hpp"

#include <array>

#include "devlib/util/records.hpp"

namespace display {

std::array<char, kEntryLineLength> EntryLineEditor::blank_line() {
    std::array<char, kEntryLineLength> line;
    line.fill(' ');
    return line;
}

void EntryLineEditor::reset() {
    line_ = blank_line();
    cursor_ = 1;
    length_ = 1;
}

EntryLineEditor::Outcome EntryLineEditor::apply_key(int key) {
    if (key == kKeyEscape) return Outcome::cancel;
    if (key == kKeyEnter) return Outcome::accept;
    if (key >= 32 && key <= 126) {
        // Steps before writing, so the first character lands in column 2.
        ++cursor_;
        if (cursor_ > length_) ++length_;
        line_.at(static_cast<std::size_t>(cursor_ - 1)) = static_cast<char>(key);
    } else if (key == kKeyBackspace || key == kKeyLeft || key == kKeyDel) {
        // Left acts like Backspace: the character under the cursor goes and the line gets shorter.
        line_.at(static_cast<std::size_t>(cursor_ - 1)) = ' ';
        if (length_ > 1) --length_;
        if (cursor_ > 1) --cursor_;
    } else if (key == kKeyRight) {
        ++cursor_;
        if (cursor_ > length_) ++length_;
    }
    return cursor_ >= kEntryFullAt ? Outcome::full : Outcome::editing;
}

namespace {

// Lower-case e is not kept, so 1e5 falls apart into 1 and 5.
bool is_kept(char c) { return c == '.' || c == '+' || c == '-' || c == 'E' || (c >= '0' && c <= '9'); }

std::size_t length_without_trailing_blanks(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

}  // namespace

EnteredNumbers read_entered_numbers(std::string_view line, bool fwhm_mode) {
    EnteredNumbers result;
    const std::size_t length = length_without_trailing_blanks(line);
    const std::size_t significant = length + (fwhm_mode ? 1 : 0);
    // The blank first column counts, so 12 has length 3 and passes, while a lone 5 has length 2
    // and passes only in FWHM mode.
    if (significant < 3) return result;

    std::string cleaned(line.substr(0, length));
    std::size_t kept = length;
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        const char c = cleaned[i];
        if (c == '.') {
            result.had_point = true;
            if (i > 0 && cleaned[i - 1] == '.') {
                // Two points in a row end the text there: 12..7 is read as 12.
                cleaned.replace(i, std::string::npos, cleaned.size() - i, ' ');
                --kept;
                break;
            }
            continue;
        }
        if (!is_kept(c)) {
            cleaned[i] = ' ';
            --kept;
        }
    }
    if (fwhm_mode) ++kept;
    if (kept < 2) return result;

    result.read = true;
    std::array<double*, 2> targets = {&result.first, &result.second};
    // Stays in place when only one number is typed; the check against kNotGivenBelow then turns it
    // into 0 and sets fewer.
    result.second = kNumberNotGiven;
    std::size_t i = 0;
    for (double* target : targets) {
        while (i < cleaned.size() && cleaned[i] == ' ') ++i;
        if (i >= cleaned.size()) break;
        const std::size_t start = i;
        while (i < cleaned.size() && cleaned[i] != ' ') ++i;
        if (!rec::parse_free_real(std::string_view(cleaned).substr(start, i - start), *target)) {
            // read stays true, so the caller gets two zeros with fewer set, and no width is taken.
            result.first = 0.0;
            result.second = 0.0;
            result.fewer = true;
            return result;
        }
    }
    if (fwhm_mode && is_acceptable_fwhm(result.first)) result.fwhm_taken = true;
    if (result.second < kNotGivenBelow) {
        result.second = 0.0;
        result.fewer = true;
    } else {
        result.fewer = false;
    }
    return result;
}

}  // namespace display
