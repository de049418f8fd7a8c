#pragma once
// Line-by-line reading of a spectrum text file held in memory, with the one
// step back that a split file needs (its second piece starts again on the
// line that held the first piece's last counts). Lines may end in CR LF or
// LF; a DOS end-of-file mark (Ctrl+Z) at the start of a line ends the file.
// Overlong lines are cut to kMaxLineLength characters.
#include <cstddef>
#include <string_view>

namespace specfiles {

inline constexpr std::size_t kMaxLineLength = 4096;

class TextLineCursor {
public:
    explicit TextLineCursor(std::string_view text) : text_(text) {}

    // False at the end of the file (line is then empty). The line lies in
    // the text given to the constructor.
    bool next_line(std::string_view& line);
    // The line last read will be read again by the next next_line.
    void step_back();
    // Lines handed out so far, counted from the start of the file.
    long lines_read() const { return lines_read_; }
    // The last next_line found the end of the file.
    bool at_end() const { return ended_; }

private:
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t last_line_start_ = kNoLine;
    long lines_read_ = 0;
    bool ended_ = false;
};

}  // namespace specfiles
