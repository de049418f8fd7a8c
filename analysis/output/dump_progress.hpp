#pragma once
// The percentage box of a running screen dump (0-99), at the right end of the
// message line.
#include <cstdint>

namespace output {

void show_dump_progress(std::int16_t percent);

}  // namespace output
