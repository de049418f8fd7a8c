#include "analysis/state/records.hpp"

namespace state {

void reset_all_records() {
    reset_spectrum_records();
    reset_display_records();
    reset_fit_records();
}

}  // namespace state
