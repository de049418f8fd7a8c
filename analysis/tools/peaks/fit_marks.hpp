#pragma once
// The marks of one fit: ordering, the cut to the largest fit window, the
// column of the cut line (the linear case's background is the core's
// linear_background_through).
// Pure computations on 1-based mark lists (element 0 unused).
#include <array>
#include <cstdint>

#include "analysis/peaks/core/integration_sums.hpp"

namespace peaks {

inline constexpr int kMaxMarks = 20;         // two limits and 18 peaks
inline constexpr int kMaxFitChannels = 512;

using MarkList = std::array<std::int16_t, kMaxMarks + 1>;

// Ascending by channel, the percentage travelling with its mark.
void sort_marks(MarkList& marks, MarkList& percents, int n);

// The first mark from position 2 on beyond low + 511 becomes the high limit
// low + 511, and the marks after it are dropped: n is lowered to its
// position. False when nothing had to be cut.
bool cut_to_fit_window(MarkList& marks, int& n);

// Screen column of channel `limit` in a frame x0..x1 showing view_low..view_high.
std::int32_t cut_line_column(std::int32_t limit, std::int32_t view_low, std::int32_t view_high,
                             std::int32_t x0, std::int32_t x1);


// Start height of a peak marked with the right button at pointer counts yc:
// the share of the channel's counts, 100 unless the pointer is below them and above 0.
std::int16_t start_percentage(std::int32_t counts, std::int32_t yc);

}  // namespace peaks
