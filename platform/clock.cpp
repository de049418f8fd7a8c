/*
 * Gives date and time either from the system or from a virtual clock, kept as a day and the
 * hundredths since its midnight. Both readers, time_of_day and today, look at the active flag on
 * each call, so switching clocks takes effect at once. The virtual time moves through
 * advance_virtual_clock alone, which clock_idle calls for one step of waiting and
 * use_virtual_clock for setting the start. This state is shared by the whole program.
 */
#include "platform/clock.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono;

// 24 * 3600 * 100 = 8,640,000.
constexpr long long kHundredthsPerDay = 24LL * 3600 * 100;

struct VirtualClock {
    bool active = false;
    sys_days day{};
    long long hundredths = 0;  // since midnight, always below kHundredthsPerDay
};

VirtualClock virtual_clock;
IdleHook idle_hook = nullptr;
bool environment_read = false;

// Returns the local time down to the second, and the hundredths through the parameter, both from a
// single reading of the system clock so that they fit together.
std::tm local_now(int& hundredths) {
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto since_second = now - system_clock::from_time_t(seconds);
    hundredths = static_cast<int>(duration_cast<milliseconds>(since_second).count() / 10);
    // to_time_t may round up to the next second, which would make the difference negative; 0 is
    // used then.
    if (hundredths < 0 || hundredths > 99) hundredths = 0;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Takes digits alone, no sign or blank, and does not check the length: the caller must make sure
// that at + digits lies within the text.
bool read_number(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// The length is tested first, which keeps the fixed positions below inside the text. The values go
// into local copies and are handed over after the last check.
bool parse_clock_setting(std::string_view text, CalendarDate& date, TimeOfDay& time) {
    // "YYYY-MM-DD HH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return false;
    CalendarDate d;
    TimeOfDay t;
    if (!read_number(text, 0, 4, d.year) || !read_number(text, 5, 2, d.month) ||
        !read_number(text, 8, 2, d.day) || !read_number(text, 11, 2, t.hours) ||
        !read_number(text, 14, 2, t.minutes) || !read_number(text, 17, 2, t.seconds))
        return false;
    const year_month_day ymd{year{d.year}, month{static_cast<unsigned>(d.month)},
                             day{static_cast<unsigned>(d.day)}};
    // ok() knows the length of each month and leap years: 2023-02-29 is refused, 2024-02-29
    // accepted.
    if (!ymd.ok() || t.hours > 23 || t.minutes > 59 || t.seconds > 59) return false;
    date = d;
    time = t;
    return true;
}

TimeOfDay time_of_day() {
    if (virtual_clock.active) {
        // For example 366125 gives 366125 / 360000 = 1 hour, 61 % 60 = 1 minute, 3661 % 60 = 1
        // second and 25 hundredths.
        const long long h = virtual_clock.hundredths;
        return {static_cast<int>(h / 360000), static_cast<int>(h / 6000 % 60),
                static_cast<int>(h / 100 % 60), static_cast<int>(h % 100)};
    }
    int hundredths = 0;
    const std::tm local = local_now(hundredths);
    return {local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

CalendarDate today() {
    if (virtual_clock.active) {
        const year_month_day ymd{virtual_clock.day};
        return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
    }
    int hundredths = 0;
    const std::tm local = local_now(hundredths);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool clock_is_virtual() { return virtual_clock.active; }

void use_virtual_clock(CalendarDate date, TimeOfDay time) {
    year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                       day{static_cast<unsigned>(date.day)}};
    // An impossible date is replaced by a fixed valid one, since the day count needs a real date.
    if (!ymd.ok()) ymd = year_month_day{year{2026}, month{12}, day{27}};
    // The flag must be set before the call below, because advance_virtual_clock does nothing while
    // the clock is inactive. The count starts at 0, so an earlier virtual time is not added.
    virtual_clock.active = true;
    virtual_clock.day = sys_days{ymd};
    virtual_clock.hundredths = 0;
    advance_virtual_clock(time.hours * 3600.0 + time.minutes * 60.0 + time.seconds +
                          time.hundredths / 100.0);
}

void use_real_clock() { virtual_clock.active = false; }

void advance_virtual_clock(double seconds) {
    // Written as !(seconds > 0) so that NaN is turned away along with zero and negative values.
    if (!virtual_clock.active || !(seconds > 0)) return;
    // Whole hundredths, as the clock reports them; a request up to ten years.
    const double capped = seconds < 3.2e8 ? seconds : 3.2e8;
    // The 0.5 rounds to the nearest hundredth. The cap keeps the product at 3.2e10 or less, well
    // within a long long.
    const long long total = virtual_clock.hundredths + static_cast<long long>(capped * 100.0 + 0.5);
    // Full days are carried over: at 23:59:59.99 the count is 8639999, one step more makes
    // 8640000, so the day goes up by one and the count returns to 0.
    virtual_clock.day += days{total / kHundredthsPerDay};
    virtual_clock.hundredths = total % kHundredthsPerDay;
}

void clock_idle() {
    // The hook runs before the step, so it still sees the old virtual time, and a clock it
    // switches to is the one that moves.
    if (idle_hook) idle_hook();
    if (virtual_clock.active) {
        advance_virtual_clock(0.01);
    } else {
        std::this_thread::sleep_for(milliseconds(1));
    }
}

void set_clock_idle_hook(IdleHook hook) { idle_hook = hook; }

void configure_clock_from_environment() {
    if (environment_read) return;
    // Set before the setting is looked at, so a missing or malformed one is not read or reported
    // again either.
    environment_read = true;
    const char* setting = std::getenv("KORLAN_CLOCK");
    if (!setting || !*setting) return;
    CalendarDate date;
    TimeOfDay time;
    if (parse_clock_setting(setting, date, time)) {
        use_virtual_clock(date, time);
    } else {
        std::fprintf(stderr, "KORLAN_CLOCK \"%s\" is not of the form \"YYYY-MM-DD HH:MM:SS\"; using the real clock\n",
                     setting);
    }
}

}  // namespace platform
