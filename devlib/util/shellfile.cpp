#include "devlib/util/shellfile.hpp"

#include "platform/clock.hpp"

namespace {

constexpr long long kHundredthsPerDay = 24LL * 3600 * 100;

long long hundredths_since_midnight() {
    const platform::TimeOfDay t = platform::time_of_day();
    return ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

}  // namespace

platform::FileStatus rename_file(std::string_view old_name, std::string_view new_name) {
    return platform::rename_file(old_name, new_name);
}

platform::FileStatus delete_file(std::string_view name) { return platform::delete_file(name); }

void delay_seconds(double seconds) {
    if (!(seconds > 0)) return;  // also NaN, which no elapsed time would ever reach
    long long start = hundredths_since_midnight();
    long long previous = start;
    for (;;) {
        const long long now = hundredths_since_midnight();
        if (now < previous) {
            // Midnight: the time of day starts again from 0. A small step back
            // (the clock was set back) is not counted as waiting.
            start -= previous - now > kHundredthsPerDay / 2 ? kHundredthsPerDay : previous - now;
        }
        previous = now;
        const long long elapsed = now - start;
        if (static_cast<double>(elapsed) / 100.0 >= seconds) return;
        platform::clock_idle();
    }
}
