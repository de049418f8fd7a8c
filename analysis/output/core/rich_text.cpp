/*
 * Translates a short marked-up text into PostScript records in a single pass from left to right.
 * The constructor trims and cuts the text; the scan then gathers plain characters until a Greek
 * letter, a shift mark or a bar interrupts them. `run_start_` holds the first character not yet
 * written, so the pending plain run has to be flushed before a special part is written, and the
 * mark is then moved past that part. The finished list is moved out at the end, so an object
 * serves for one call.
 */
#include "analysis/output/core/rich_text.hpp"

#include "analysis/output/core/postscript_strings.hpp"
#include "devlib/util/records.hpp"

namespace output {
namespace {

constexpr std::size_t kLongestText = 48;
constexpr std::size_t kLongestEscaped = 64;

std::string font_line(std::string_view font, int size) {
    // The size takes two columns, so size 8 gives two blanks after "findfont".
    return "/" + std::string(font) + " findfont " + rec::I(size, 2) + " scalefont setfont";
}

// Where char is signed, codes from 128 are negative; without the cast the comparison would fail
// for them.
bool is_greek(char c) { return static_cast<unsigned char>(c) >= 128; }

class RichText {
public:
    // The small size is rounded to the nearest whole number, halves going down: size 12 gives 8.4
    // + 0.499, cut to 8; size 15 gives 10.999, cut to 10.
    RichText(std::string_view text, int size, SymbolLetterMap symbol_letter)
        : size_(size), small_(static_cast<int>(0.7 * size + 0.499)), symbol_letter_(symbol_letter) {
        text = trim_trailing_blanks(text.substr(0, std::min(text.size(), kLongestText)));
        // Escapes make the text longer; it is cut before the unit that would pass the limit.
        std::size_t escaped = 0;
        for (char c : text) {
            escaped += escape_postscript_character(c).size();
            if (escaped > kLongestEscaped) break;
            chars_.push_back(c);
        }
    }

    std::vector<std::string> records() {
        std::size_t i = 0;
        while (i < chars_.size()) {
            const char c = chars_[i];
            if (is_greek(c)) {
                flush(i);
                // The character at i already passes the test below, so the run has at least one
                // letter and the scan always moves on.
                std::size_t end = i;
                while (end < chars_.size() && static_cast<unsigned char>(chars_[end]) >= 126) ++end;
                out_.push_back(font_line("Symbol ", size_));
                out_.push_back("(" + greek_letters(i, end) + ") show");
                i = run_start_ = end;
            } else if (c == '^' || c == '_') {
                // Stops one short to leave out the brace: in "10{^-3}" the caret is at 3, so
                // flush(2) writes "10". At position 0 the subtraction would wrap round, hence the
                // test.
                flush(i >= 1 ? i - 1 : 0);
                i = run_start_ = shifted_part(i, c == '^' ? 0.43 * size_ : -0.28 * size_);
            } else if (c == '|') {
                flush(i);
                h_bar();
                i = run_start_ = i + 1;
            } else {
                ++i;
            }
        }
        flush(chars_.size());
        return std::move(out_);
    }

private:
    // Writes the plain run from run_start_ up to (not including) end.
    void flush(std::size_t end) {
        // Nothing is pending when two special parts touch; after a closing brace the end asked for
        // can even lie before run_start_.
        if (end <= run_start_) return;
        std::string run;
        for (std::size_t i = run_start_; i < end; ++i) run += escape_postscript_character(chars_[i]);
        out_.push_back(font_line("Helvetica", size_));
        out_.push_back("(" + run + ") show");
        run_start_ = end;
    }

    std::string greek_letters(std::size_t from, std::size_t to) const {
        std::string letters;
        for (std::size_t i = from; i < to; ++i) letters += escape_postscript_character(symbol_letter_(chars_[i]));
        return letters;
    }

    // The characters after the caret or underscore at `at` up to the closing
    // brace, each in the small size; returns the position after the brace.
    std::size_t shifted_part(std::size_t at, double shift) {
        // For size 12 a raised part moves up by 5.16 and a lowered one down by 3.36.
        out_.push_back("0 " + rec::F(shift, 6, 2) + " rmoveto");
        std::size_t i = at + 1;
        // Without a closing brace the part takes the rest of the text. Carets, underscores and
        // bars in here are shown as plain characters.
        for (; i < chars_.size() && chars_[i] != '}'; ++i) {
            if (is_greek(chars_[i])) {
                out_.push_back(font_line("Symbol ", small_));
                out_.push_back("(" + greek_letters(i, i + 1) + ") show");
            } else {
                out_.push_back(font_line("Helvetica", small_));
                out_.push_back("(" + escape_postscript_character(chars_[i]) + ") show");
            }
        }
        // Undoes the shift exactly, or the text after it would stay off the line; the 1 adds a
        // little space to the right.
        out_.push_back("1 " + rec::F(-shift, 6, 2) + " rmoveto");
        return i < chars_.size() ? i + 1 : i;
    }

    // The stroke is drawn between gsave and grestore, so the move, the rotation and the advance of
    // the slash are undone and the h lands on the same spot. The restore also brings back the
    // earlier font, so Helvetica is set again.
    void h_bar() {
        out_.push_back("gsave");
        out_.push_back(font_line("Helvetica", size_));
        out_.push_back("-1 " + rec::F(0.4 * size_, 6, 2) + " rmoveto -40 rotate");
        out_.push_back("(/) show");
        out_.push_back("grestore");
        out_.push_back(font_line("Helvetica", size_));
        out_.push_back("(h) show");
    }

    int size_, small_;
    SymbolLetterMap symbol_letter_;
    std::string chars_;
    std::size_t run_start_ = 0;
    std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> rich_text_records(std::string_view text, int size, SymbolLetterMap symbol_letter) {
    return RichText(text, size, symbol_letter).records();
}

}  // namespace output
