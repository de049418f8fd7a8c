#pragma once
// Peak labels and free texts placed on a plot by the user.
#include <cstdint>

namespace output {

// count: the kind's record count; slot: the current slot, negated for a free
// text. On return slot is positive (the slot of the last marked point) and
// count is 0 after Esc, else the record count negated. Callers call again
// while count comes back positive.
void annotate_plot(std::int16_t& count, std::int32_t& slot);

}  // namespace output
