// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/identify/peak_labels.hpp"
#include "analysis/output/annotation_export.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: export_annotations
void export_annotations(std::int16_t& label_count, std::int16_t& text_count) {
    label_count = 0;
    text_count = 0;
}
// end placeholder: export_annotations


// placeholder: label_lines_and_identify
void label_lines_and_identify(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t,
                              float, float, float, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, bool) {}
// end placeholder: label_lines_and_identify
