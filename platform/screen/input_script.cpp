/*
 * Parses an input script into a flat list of steps, line by line. The outer loop strips line ends,
 * skips blank and comment lines and hands each remaining line to a short-lived parser, which reads
 * its verb and arguments word by word and appends steps to the shared result. The first error
 * stops the loop and empties the list, so a caller gets either all the steps or an error message.
 */
#include "platform/screen/input_script.hpp"

#include <charconv>
#include <cmath>

#include "platform/dos_files.hpp"
#include "platform/screen/cp737_input.hpp"

namespace platform::detail {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Splits off the next blank-separated word; `rest` keeps what follows it,
// less the one blank that ended the word.
std::string_view next_word(std::string_view& rest) {
    std::size_t start = 0;
    while (start < rest.size() && is_blank(rest[start])) ++start;
    std::size_t end = start;
    while (end < rest.size() && !is_blank(rest[end])) ++end;
    const std::string_view word = rest.substr(start, end - start);
    // Only one blank is dropped, which the type command relies on: "type  ab" with two blanks
    // leaves " ab" to be typed.
    rest = rest.substr(end < rest.size() ? end + 1 : end);
    return word;
}

bool parse_int(std::string_view word, int& value) {
    // The number must fill the whole word, so "12px" fails, and so does a value too large for int.
    // from_chars takes a minus sign but no plus, so "-3" is accepted and "+3" is not.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

bool parse_seconds(std::string_view word, double& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", which would make no usable wait, so the value must be
    // finite as well as not negative.
    return !word.empty() && error == std::errc() && end == word.data() + word.size() &&
           std::isfinite(value) && value >= 0;
}

bool only_blanks(std::string_view rest) {
    for (const char c : rest) {
        if (!is_blank(c)) return false;
    }
    return true;
}

// Handles a single line. It holds a view of the script text and a reference to the result, so it
// must not outlive either.
class LineParser {
public:
    LineParser(std::string_view rest, int line, ParsedScript& script)
        : rest_(rest), line_(line), script_(script) {}

    void parse() {
        // Verbs are compared exactly, so "Key" is an unknown command, although key names after it
        // may be in any letter case.
        const std::string_view verb = next_word(rest_);
        if (verb == "key") return parse_key();
        if (verb == "type") return parse_type();
        if (verb == "click") return parse_click(1);
        if (verb == "rclick") return parse_click(2);
        if (verb == "press") return parse_press();
        if (verb == "release") return finish(release());
        if (verb == "move") return parse_move();
        if (verb == "wait") return parse_wait();
        if (verb == "snapshot") return parse_snapshot();
        if (verb == "close") return finish(step(ScriptStep::Kind::close));
        fail("unknown command \"" + std::string(verb) + "\"");
    }

private:
    ScriptStep step(ScriptStep::Kind kind) const {
        ScriptStep s;
        s.kind = kind;
        s.line = line_;
        return s;
    }
    ScriptStep release() const { return step(ScriptStep::Kind::release); }

    void fail(const std::string& problem) {
        // The first problem on record is kept; a later one does not overwrite it.
        if (script_.error.empty()) script_.error = "input script line " + std::to_string(line_) + ": " + problem;
    }

    // Adds the steps when nothing follows on the line.
    void finish(ScriptStep first) { finish(std::vector<ScriptStep>{std::move(first)}); }
    void finish(std::vector<ScriptStep> steps) {
        // The check comes before anything is appended, so a line with surplus words adds no steps
        // at all.
        if (!only_blanks(rest_)) return fail("unexpected \"" + std::string(next_word(rest_)) + "\"");
        for (auto& s : steps) script_.steps.push_back(std::move(s));
    }

    bool read_point(int& x, int& y) {
        // The left operand runs first, so X is taken off the line before Y, and Y is not read when
        // X is bad.
        if (parse_int(next_word(rest_), x) && parse_int(next_word(rest_), y)) return true;
        fail("expected two whole numbers X Y");
        return false;
    }

    void parse_key() {
        const std::string_view name = next_word(rest_);
        const auto key = key_from_name(name);
        if (!key) return fail("unknown key \"" + std::string(name) + "\"");
        ScriptStep s = step(ScriptStep::Kind::key);
        s.key = *key;
        finish(s);
    }

    void parse_type() {
        // Everything after the one blank is typed, inner and trailing blanks too.
        const auto bytes = cp737_from_utf8(rest_);
        if (!bytes) return fail("text with a character outside code page 737");
        if (bytes->empty()) return fail("nothing to type");
        for (const char byte : *bytes) {
            ScriptStep s = step(ScriptStep::Kind::key);
            s.key = {static_cast<std::uint8_t>(byte), false};
            script_.steps.push_back(s);
        }
    }

    void parse_click(int buttons) {
        ScriptStep press = step(ScriptStep::Kind::press);
        if (!read_point(press.x, press.y)) return;
        press.buttons = buttons;
        // A click is two steps, so the script can show the button down before it is let go. "click
        // 5 6" gives a press of button bits 1 at (5, 6), then a release.
        finish({press, release()});
    }

    void parse_press() {
        ScriptStep press = step(ScriptStep::Kind::press);
        if (!read_point(press.x, press.y)) return;
        const std::string_view which = next_word(rest_);
        // The button word may be left out and then means left. The values are the driver's bits,
        // so both is 1 + 2 = 3.
        if (which.empty() || which == "left") {
            press.buttons = 1;
        } else if (which == "right") {
            press.buttons = 2;
        } else if (which == "both") {
            press.buttons = 3;
        } else {
            return fail("button \"" + std::string(which) + "\" is not left, right or both");
        }
        finish(press);
    }

    void parse_move() {
        ScriptStep move = step(ScriptStep::Kind::move);
        if (!read_point(move.x, move.y)) return;
        finish(move);
    }

    void parse_wait() {
        ScriptStep wait = step(ScriptStep::Kind::wait);
        const std::string_view word = next_word(rest_);
        if (!parse_seconds(word, wait.seconds)) return fail("expected a number of seconds");
        finish(wait);
    }

    void parse_snapshot() {
        ScriptStep snapshot = step(ScriptStep::Kind::snapshot);
        snapshot.file = std::string(next_word(rest_));
        // Refusing path separators keeps the snapshot from naming another folder, and a missing
        // name fails here as well because it is empty.
        if (!is_plain_file_name(snapshot.file)) return fail("snapshot needs a plain file name");
        finish(snapshot);
    }

    std::string_view rest_;
    int line_;
    ParsedScript& script_;
};

}  // namespace

ParsedScript parse_input_script(std::string_view text) {
    ParsedScript script;
    int line_number = 0;
    int close_line = 0;
    while (!text.empty() && script.error.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline: find then returns npos, substr takes everything that
        // is left, and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // lines of the script.
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t first = 0;
        while (first < line.size() && is_blank(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        // Nothing can reach a closed window.
        if (close_line != 0) {
            // Reached only by a line with a command on it; blank lines and comments may still
            // follow a close.
            script.error = "input script line " + std::to_string(line_number) + ": nothing may follow \"close\" (line " +
                           std::to_string(close_line) + ")";
            break;
        }
        LineParser(line.substr(first), line_number, script).parse();
        // An earlier close would have ended the loop above, so a close at the end of the list must
        // come from this line.
        if (!script.steps.empty() && script.steps.back().kind == ScriptStep::Kind::close) close_line = line_number;
    }
    // Steps from the lines before the error are dropped, so a faulty script cannot be run halfway.
    if (!script.error.empty()) script.steps.clear();
    return script;
}

}  // namespace platform::detail
