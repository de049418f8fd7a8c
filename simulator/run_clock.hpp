#pragma once
// Times of the run report, in seconds of the day.
#include "platform/clock.hpp"

namespace sim {

inline float seconds_of_day() {
    const platform::TimeOfDay t = platform::time_of_day();
    return static_cast<float>(t.hours * 3600 + t.minutes * 60 + t.seconds) + static_cast<float>(t.hundredths) * 0.01f;
}

// Seconds since `start`; a run that crosses midnight is a day longer than
// the difference of the two times of day.
inline float elapsed_since(float start) {
    float elapsed = seconds_of_day() - start;
    if (elapsed < 0.0f) elapsed += 86400.0f;
    return elapsed;
}

}  // namespace sim
