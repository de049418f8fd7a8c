#pragma once
// File rename and delete as the command interpreter did them, and the busy
// wait on the time-of-day clock.
#include <string_view>

#include "platform/shell_commands.hpp"

// REN old new, names as blank-padded fields; never replaces an existing file.
platform::FileStatus rename_file(std::string_view old_name, std::string_view new_name);
// DEL name: one file, no wildcards; a missing file is no error.
platform::FileStatus delete_file(std::string_view name);

// Returns once at least that many seconds have passed on the time of day,
// also across midnight. Each turn of the wait is one platform::clock_idle().
void delay_seconds(double seconds);
