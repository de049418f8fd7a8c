#pragma once
// The recorded annotations (peak labels and free texts) written into the
// PostScript file; both counts become 0.
#include <cstdint>

#include "analysis/state/annotations.hpp"

namespace output {

void export_annotations(state::Annotations& annotations, std::int16_t& label_count, std::int16_t& text_count);

}  // namespace output
