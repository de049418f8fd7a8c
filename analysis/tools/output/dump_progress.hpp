#pragma once
// The percentage box of a running screen dump (0-99), at the right end of the
// message line.
namespace output {

void show_dump_progress(int percent);

}  // namespace output
