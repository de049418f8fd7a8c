/*
 * Hands out lines as views into the text, moving position_ past each one and remembering its start
 * so that step_back can return there once.
 */
#include "analysis/specfiles/text_line_cursor.hpp"

#include <algorithm>

namespace specfiles {

namespace {
constexpr char kDosEndOfFile = '\x1A';
}

bool TextLineCursor::next_line(std::string_view& line) {
    line = {};
    if (ended_ || position_ >= text_.size()) {
        ended_ = true;
        return false;
    }
    const std::size_t start = position_;
    const std::size_t newline = text_.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? text_.size() : newline;
    position_ = newline == std::string_view::npos ? text_.size() : newline + 1;
    // Only the view is cut; position_ is already past the newline, so the rest of an overlong line
    // is dropped.
    line = text_.substr(start, std::min(end - start, kMaxLineLength));
    if (!line.empty() && line.front() == kDosEndOfFile) {
        ended_ = true;
        line = {};
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    last_line_start_ = start;
    ++lines_read_;
    return true;
}

void TextLineCursor::step_back() {
    // Without a remembered line, as after a previous step back, nothing happens.
    if (last_line_start_ == kNoLine) return;
    position_ = last_line_start_;
    ended_ = false;
    --lines_read_;
    last_line_start_ = kNoLine;
}

}  // namespace specfiles
