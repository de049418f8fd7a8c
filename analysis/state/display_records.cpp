#include "analysis/state/display_records.hpp"

namespace state {

ScreenLayout screen_layout;

void reset_display_records() { screen_layout = {}; }

}  // namespace state
