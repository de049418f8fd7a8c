#pragma once
// Time of day and date behind one interface. The real clock is used unless a
// virtual clock was asked for (any headless script run, or
// KORLAN_CLOCK="YYYY-MM-DD HH:MM:SS" in a headless or console run; a window
// run always keeps the real clock), which starts at a fixed time and moves only
// when advanced: by clock_idle (one hundredth a step) and by the script's wait.

#include <string_view>

namespace platform {

struct TimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

TimeOfDay time_of_day();
CalendarDate today();

bool clock_is_virtual();
void use_virtual_clock(CalendarDate date, TimeOfDay time);
void use_real_clock();
void advance_virtual_clock(double seconds);

// One step of a busy wait on the clock: the virtual clock moves on by one
// hundredth; the real clock sleeps a millisecond (and the window, when there
// is one, pumps its events), so no core spins. The hook runs on every step,
// whichever clock is in use.
void clock_idle();
using IdleHook = void (*)();
void set_clock_idle_hook(IdleHook hook);

// Reads KORLAN_CLOCK once (later calls do nothing); called by the headless
// session start and by console programs. A malformed setting is reported on stderr and the
// real clock stays.
void configure_clock_from_environment();
// "YYYY-MM-DD HH:MM:SS" with a valid date and time; false leaves both untouched.
bool parse_clock_setting(std::string_view text, CalendarDate& date, TimeOfDay& time);

}  // namespace platform
