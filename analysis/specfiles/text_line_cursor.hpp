#pragma once
// Line-by-line reading of a spectrum text file, with the one step back that a
// split file needs (its second piece starts again on the line that held the
// first piece's last counts). Lines may end in CR LF or LF; a DOS end-of-file
// mark (Ctrl+Z) at the start of a line ends the file. Overlong lines are cut,
// so a file that is no text at all cannot make the reader hold it whole.
#include <cstddef>
#include <istream>
#include <string>

namespace specfiles {

inline constexpr std::size_t kMaxLineLength = 4096;

class TextLineCursor {
public:
    explicit TextLineCursor(std::istream& in) : in_(in) {}

    // False at the end of the file (line is then empty).
    bool next_line(std::string& line);
    // The line last read will be read again by the next next_line.
    void step_back();
    // Lines handed out so far, counted from the start of the file.
    long lines_read() const { return lines_read_; }
    // The last next_line found the end of the file.
    bool at_end() const { return ended_; }

private:
    std::istream& in_;
    std::streampos last_line_start_{-1};
    long lines_read_ = 0;
    bool ended_ = false;
};

}  // namespace specfiles
