#pragma once
// Writing on the plots: peak labels (upward from a point above a peak, with
// the marker symbols of F1-F10 and an optional line after PgDn) and free
// texts (horizontal). Each item drawn is also recorded (the record layout of
// analysis/output/core/annotation_records.hpp) until the next PostScript copy
// exports it; later redraws do not repeat the drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/display/services.hpp"
#include "analysis/state/annotations.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/records.hpp"

namespace output {

enum class AnnotationKind { peak_label, free_text };

// count: the kind's record count (peak_label_count or text_annotation_count);
// slot: the current display slot, negated for a free text. On return slot is
// the slot of the last marked point; count is 0 after Escape (the kind's
// records are dropped, the items stay on the screen), otherwise the number of
// records, negated. A count of 100 or more refuses further items. The caller
// calls again while the count comes back positive, then negates it. The items
// go into the records' annotations; the colour and spectrum cells follow the tool.
void annotate_plot(state::Records& records, display::Services& services, std::int16_t& count, std::int32_t& slot);

// Fills the rectangle black, unless it has no width or no height.
void erase_box(int x1, int y1, int x2, int y2);

// The records of one kind, oldest first.
std::vector<std::string>& annotation_records(state::Annotations& annotations, AnnotationKind kind);

}  // namespace output
