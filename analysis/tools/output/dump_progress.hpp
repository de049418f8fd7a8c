#pragma once
// The percentage box of a running screen dump (0-99), at the right end of the
// message line.
#include "analysis/state/display_records.hpp"

namespace output {

void show_dump_progress(const state::GlyphFonts& fonts, const state::ScreenLayout& layout, int percent);

}  // namespace output
