#pragma once
// The recorded annotations (peak labels and free texts) written into the
// open PostScript copy; both counts become 0.
#include <cstdint>

#include "analysis/state/records.hpp"

namespace output {

void export_annotations(state::Records& records, std::int16_t& label_count, std::int16_t& text_count);

}  // namespace output
