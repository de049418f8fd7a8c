/*
 * Hands out a stream's lines one by one without their line endings and remembers where the latest
 * began, so that step_back can return there once; a second step in a row does nothing.
 */
#include "analysis/specfiles/text_line_cursor.hpp"

namespace specfiles {

namespace {
constexpr char kDosEndOfFile = '\x1A';
}

bool TextLineCursor::next_line(std::string& line) {
    line.clear();
    if (ended_) return false;
    in_.clear(in_.rdstate() & ~std::ios::failbit);
    const std::streampos start = in_.tellg();
    bool any = false;
    for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
        any = true;
        if (c == '\n') break;
        if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
    }
    // any tells a blank line from the end of the stream.
    if (!any || (!line.empty() && line.front() == kDosEndOfFile)) {
        ended_ = true;
        line.clear();
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    last_line_start_ = start;
    ++lines_read_;
    return true;
}

void TextLineCursor::step_back() {
    if (last_line_start_ == std::streampos(-1)) return;
    // An unterminated last line leaves failbit set, and seekg would then fail.
    in_.clear();
    in_.seekg(last_line_start_);
    ended_ = false;
    --lines_read_;
    last_line_start_ = std::streampos(-1);
}

}  // namespace specfiles
