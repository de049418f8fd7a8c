#pragma once
// The recorded annotations (peak labels and free texts) written into the
// PostScript file; both counts become 0.
#include <cstdint>

namespace output {

void export_annotations(std::int16_t& label_count, std::int16_t& text_count);

}  // namespace output
