#pragma once
// Sums of typed percentages are compared to the hundredth: 52.2 + 23.1 + 24.7
// misses 100 in the last binary digit, and 100 minus it is not quite 0.
#include <cmath>

namespace frontend {

inline double round_to_hundredths(double value) { return std::round(value * 100.0) / 100.0; }
inline bool is_one_hundred(double sum) { return round_to_hundredths(sum) == 100.0; }
inline bool is_zero_percent(double sum) { return round_to_hundredths(sum) == 0.0; }

}  // namespace frontend
