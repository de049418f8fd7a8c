/*
 * Writes and reads the fixed-column annotation records. The sign and size of the first field tell
 * the kinds apart, so the builders and the reader must agree on offsets and columns.
 */
#include "analysis/output/core/annotation_records.hpp"

#include "analysis/output/core/postscript_strings.hpp"
#include "devlib/util/records.hpp"

namespace output {
namespace {

// A record that ends before the field gives 0; cancel records, which hold only the first field,
// rely on this.
int integer_field(std::string_view record, std::size_t from, std::size_t width) {
    if (from >= record.size()) return 0;
    std::string_view field = record.substr(from, width);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    field = trim_trailing_blanks(field);
    long long value = 0;
    return rec::parse_free_integer(field, value) ? static_cast<int>(value) : 0;
}

}  // namespace

// Anchor (100, 300) with text "AB" gives "  106  308 AB".
std::string annotation_text_record(int x, int y, std::string_view text) {
    text = trim_trailing_blanks(text);
    return rec::I(x + 6, 5) + rec::I(y + 8, 5) + " " + (text.empty() ? std::string(" ") : std::string(text));
}

std::string annotation_line_record(int x1, int y1, int x2, int y2) {
    return rec::I(x1 + kLineRecordOffset, 5) + rec::I(y1, 5) + " " + rec::I(x2, 5) + rec::I(y2, 5);
}

std::string annotation_cancel_record(int x) { return rec::I(-(x + 6), 5); }

AnnotationFields read_annotation_record(std::string_view record) {
    AnnotationFields fields;
    fields.first = integer_field(record, 0, 5);
    fields.second = integer_field(record, 5, 5);
    fields.third = integer_field(record, 11, 5);
    fields.fourth = integer_field(record, 16, 5);
    // rest is a view into the caller's record, which must outlive the returned fields.
    if (record.size() > 11) fields.rest = trim_trailing_blanks(record.substr(11));
    return fields;
}

}  // namespace output
