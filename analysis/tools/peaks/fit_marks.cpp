/*
 * Integer helpers for the mark list, whose entries run from 1 to n. A list must go through
 * sort_marks before cut_to_fit_window, which takes marks[1] as the lowest channel.
 */
#include "analysis/tools/peaks/fit_marks.hpp"

#include <algorithm>
#include <utility>

namespace peaks {

void sort_marks(MarkList& marks, MarkList& percents, int n) {
    n = std::min(n, kMaxMarks);
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (marks[static_cast<std::size_t>(j)] < marks[static_cast<std::size_t>(i)]) {
                std::swap(marks[static_cast<std::size_t>(i)], marks[static_cast<std::size_t>(j)]);
                // The percentage moves with its mark, or a peak would start from another one's
                // height.
                std::swap(percents[static_cast<std::size_t>(i)], percents[static_cast<std::size_t>(j)]);
            }
        }
    }
}

bool cut_to_fit_window(MarkList& marks, int& n) {
    const std::int32_t limit = marks[1] + (kMaxFitChannels - 1);
    for (int k = 2; k <= std::min(n, kMaxMarks); ++k) {
        if (marks[static_cast<std::size_t>(k)] > limit) {
            // The first mark beyond the limit becomes the new upper end, and the marks after it
            // are dropped.
            marks[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(limit);
            n = k;
            return true;
        }
    }
    return false;
}

std::int32_t cut_line_column(std::int32_t limit, std::int32_t view_low, std::int32_t view_high,
                             std::int32_t x0, std::int32_t x1) {
    const std::int64_t channels = std::max<std::int64_t>(static_cast<std::int64_t>(view_high) - view_low + 1, 1);
    // Multiplies in 64 bits before dividing: limit 151 in view 101..200 over columns 0..499 gives
    // 250.
    return x0 + static_cast<std::int32_t>(static_cast<std::int64_t>(limit - view_low) * (x1 - x0 + 1) / channels);
}

std::int16_t start_percentage(std::int32_t counts, std::int32_t yc) {
    // A click at 300 on a channel with 1200 counts gives 25.
    if (counts > yc && yc > 0) return static_cast<std::int16_t>(static_cast<std::int64_t>(yc) * 100 / counts);
    return 100;
}

}  // namespace peaks
