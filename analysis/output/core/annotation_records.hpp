#pragma once
// The records of the annotations on the plots, one text line an item, kept
// until the next PostScript copy exports them. Fields are I5 (right-aligned
// in five columns):
//   text    x + 6, y + 8, a blank, the typed codes (1-36; none: one blank)
//   line    x1 + 1000, y1, a blank, x2, y2
//   cancel  -(x + 6)
// (x, y) is the text anchor; (x1, y1) a label's point and (x2, y2) the other
// end of its line. The typed codes keep the marker codes 16-25.
#include <string>
#include <string_view>

namespace output {

inline constexpr int kLineRecordOffset = 1000;
inline constexpr char kFirstMarkerCode = 16, kLastMarkerCode = 25;

std::string annotation_text_record(int x, int y, std::string_view text);
std::string annotation_line_record(int x1, int y1, int x2, int y2);
std::string annotation_cancel_record(int x);

struct AnnotationFields {
    int first = 0, second = 0;  // columns 1-5 and 6-10
    int third = 0, fourth = 0;  // columns 12-16 and 17-21: a line's second point
    std::string_view rest;      // from column 12, trailing blanks dropped
    bool is_cancel() const { return first < 0; }
    bool is_line() const { return first > kLineRecordOffset; }
};
// Fields that do not read as integers count as 0.
AnnotationFields read_annotation_record(std::string_view record);

}  // namespace output
