/*
 * Resets through the display records' own reset, taking no Records object.
 */
#include "analysis/state/records.hpp"

namespace state {

void reset_all_records() {
    reset_display_records();
}

}  // namespace state
