/*
 * Hands the recorded labels and texts, with their sizes and two drawing callbacks, to the
 * PostScript writer and then empties the records. The caller's counts decide how many records of
 * each kind are written, and they go back to 0 together with the lists.
 */
#include "analysis/tools/output/annotation_export.hpp"

#include <algorithm>
#include <span>

#include "analysis/files/postscript_file.hpp"
#include "analysis/output/core/annotation_export_records.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/output/annotation_tool.hpp"
#include "devlib/screen/pspaths.hpp"

using namespace state;
using namespace files;

namespace output {

namespace {

// The count is held between 0 and the number of records: 5 asked of 3 gives 3, a negative count
// gives none.
std::span<const std::string> first_records(Annotations& annotations, output::AnnotationKind kind,
                                           std::int16_t count) {
    const auto& records = output::annotation_records(annotations, kind);
    const std::size_t n = std::min(records.size(), static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    return {records.data(), n};
}

}  // namespace

void export_annotations(Records& records, std::int16_t& label_count, std::int16_t& text_count) {
    Annotations& annotations = records.annotations;
    if (label_count == 0 && text_count == 0) return;
    output::AnnotationExportInput input;
    input.labels = first_records(annotations, output::AnnotationKind::peak_label, label_count);
    input.texts = first_records(annotations, output::AnnotationKind::free_text, text_count);
    input.label_size = annotations.sizes.label_size;
    input.text_size = annotations.sizes.text_size;
    input.symbol_letter = map_greek_to_symbol_letter;
    input.write_marker = write_postscript_marker;
    output::write_annotation_export(input, postscript_stream(records.page));
    // Cleared only after the writing, because the spans in input point into these vectors.
    annotations.labels.clear();
    annotations.texts.clear();
    label_count = 0;
    text_count = 0;
}

}  // namespace output
