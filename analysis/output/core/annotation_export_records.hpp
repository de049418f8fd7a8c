#pragma once
// The annotation records as PostScript: the peak labels (written upward in a
// page turned by 90 degrees, between "  90 rotate" and " -90 rotate"), their
// lines, the free texts and the marker symbols typed into either. Every
// record is one line ending in CR LF.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "analysis/output/core/rich_text.hpp"

namespace output {

// Writes a marker symbol of half-size r (types 1-10) at page point (x, y) of
// a page turned by 90 degrees.
using MarkerWriter = void (*)(std::int16_t x, std::int16_t y, std::int16_t r, std::int16_t type,
                              std::ostream& out);

struct AnnotationExportInput {
    std::span<const std::string> labels, texts;  // the records of each kind
    int label_size = 12, text_size = 12;
    SymbolLetterMap symbol_letter = nullptr;
    MarkerWriter write_marker = nullptr;
};

// Nothing is written when both kinds are empty. Cancel records are never drawn.
void write_annotation_export(const AnnotationExportInput& input, std::ostream& out);

}  // namespace output
