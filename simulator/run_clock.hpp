#pragma once
// Times of the run report, in seconds of the day.
#include <functional>

#include "platform/clock.hpp"

namespace sim {

inline float seconds_of_day() {
    const platform::TimeOfDay t = platform::time_of_day();
    return static_cast<float>(t.hours * 3600 + t.minutes * 60 + t.seconds) + static_cast<float>(t.hundredths) * 0.01f;
}

// Seconds from `start` to `now`; a run that crosses midnight is a day longer
// than the difference of the two times of day.
inline float elapsed_between(float start, float now) {
    float elapsed = now - start;
    if (elapsed < 0.0f) elapsed += 86400.0f;
    return elapsed;
}

inline float elapsed_since(float start) { return elapsed_between(start, seconds_of_day()); }

// Where a run reads the time of day: the platform's clock, or in a test one
// that moves by known amounts between the readings.
struct RunClock {
    std::function<float()> seconds_of_day = &sim::seconds_of_day;

    float elapsed_since(float start) const { return elapsed_between(start, seconds_of_day()); }
};

}  // namespace sim
