/*
 * Turns stored annotation records into PostScript lines, the labels first and then the free texts.
 * Each kind gets one pass, which sets its font and then handles the records in order: cancels are
 * skipped, lines become strokes, and texts become their markers followed by one string. The label
 * pass runs inside a page turned by 90 degrees, so its code either computes turned coordinates or
 * undoes the turn around a drawing step.
 */
#include "analysis/output/core/annotation_export_records.hpp"

#include <string_view>

#include "analysis/output/core/annotation_records.hpp"
#include "analysis/output/core/postscript_strings.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/util/records.hpp"

namespace output {
namespace {

constexpr std::size_t kPageTextLength = 48;

void record(std::ostream& out, std::string_view text) { out << text << "\r\n"; }

int whole(double value) { return static_cast<int>(value); }  // toward zero

bool is_marker(char c) { return c >= kFirstMarkerCode && c <= kLastMarkerCode; }

// One kind: k 1 for the labels (in the turned page), 2 for the free texts.
class KindPass {
public:
    KindPass(const AnnotationExportInput& input, int k, std::ostream& out) : input_(input), k_(k), out_(out) {}

    void write(std::span<const std::string> records, int size) {
        record(out_, font_line(size));
        for (const std::string& line : records) {
            const AnnotationFields fields = read_annotation_record(line);
            if (fields.is_cancel()) continue;
            if (fields.is_line()) {
                write_line(fields);
            } else {
                write_text(fields, size);
            }
        }
    }

private:
    bool labels() const { return k_ == 1; }

    static std::string font_line(int size) {
        return "/Helvetica findfont " + rec::I(size, 3) + " scalefont setfont";
    }

    void write_line(const AnnotationFields& fields) {
        // Taking off 999 instead of 1000 leaves x1 one column to the right, matching the + 1 on
        // x2. A first field of 1299 gives 300, which lands at page x 0.8 * 300 + 40.5, cut to 280.
        const int x1 = fields.first - (kLineRecordOffset - 1);
        const int y1 = fields.second;
        const int x2 = fields.third + 1, y2 = fields.fourth;
        record(out_, " 0.4 setlinewidth");
        // The stroke's coordinates are those of the upright page, so the label pass turns back for
        // it and must turn again afterwards for the texts that follow.
        if (labels()) record(out_, rec::I(-90, 5) + " rotate");
        record(out_, rec::I(whole(kPagePoint.x(double(x2))), 5) + rec::I(whole(kPagePoint.y(double(y2))), 5) + " mt " +
                         rec::I(whole(kPagePoint.x(double(x1))), 5) + rec::I(whole(kPagePoint.y(double(y1 + 6))), 5) +
                         " lt");
        if (labels()) record(out_, rec::I(90, 5) + " rotate");
        record(out_, " stroke");
        record(out_, " 1 setlinewidth");
    }

    void write_text(const AnnotationFields& fields, int size) {
        std::string page;
        for (std::size_t at = 0; at < fields.rest.size(); ++at) {
            const char c = fields.rest[at];
            if (!is_marker(c)) {
                if (page.size() < kPageTextLength) page += c;
                continue;
            }
            // Two blanks hold the marker's place in the string. The marker itself is drawn
            // separately, even when the string is already full, and ahead of the string, which is
            // written after the loop.
            for (int blank = 0; blank < 2 && page.size() < kPageTextLength; ++blank) page += ' ';
            write_marker(fields, static_cast<int>(at) + 1, c - (kFirstMarkerCode - 1));
        }
        const std::string_view shown = trim_trailing_blanks(page);
        if (shown.empty()) return;
        const int f1 = fields.first, f2 = fields.second;
        // On a landscape page the texts run upward: the screen row gives the page x.
        const int x = labels() ? whole(kPagePoint.y(double(f2))) : whole(kPagePoint.x(double(f1)));
        // In the turned page an upright point (X, Y) has the coordinates (Y, -X). A label with
        // fields 299 and 200 gets x = 584 from the row and y = -280 from the column.
        const int y = labels() ? whole(-kPagePoint.x(double(f1 + 1))) : whole(kPagePoint.y(double(f2 - 2)));
        record(out_, rec::I(x, 5) + rec::I(y, 5) + " mt");
        bool rich = false;
        // A single byte above 124 sends the whole text through rich_text_records. The cast matters
        // where char is signed, since high bytes would compare as negative.
        for (char c : shown) rich = rich || static_cast<unsigned char>(c) > 124;
        if (!rich) {
            // A rich text before may have left the Symbol font or the small size set.
            if (font_changed_) record(out_, font_line(size));
            font_changed_ = false;
            record(out_, " (" + escape_postscript_string(shown) + ") show");
            return;
        }
        for (const std::string& line : rich_text_records(shown, size, input_.symbol_letter)) record(out_, line);
        font_changed_ = true;
    }

    // The marker typed as character c of the text.
    void write_marker(const AnnotationFields& fields, int c, int type) {
        const int k = k_;
        // The factors (k - 1) and (2 - k) are switches of 0 or 1: a label's marker moves up 8.7
        // rows per character, a free text's moves right 9 columns. For character 3 at (300, 200) a
        // label gives (296, 173) and a free text (327, 196).
        const int mx = whole((k - 1) * 9.0 * c - (2 - k) * 4 + fields.first + 0.5);
        const int my = whole(fields.second - (2 - k) * 8.7 * c - 4 * (k - 1) - (2 - k) + 0.5);
        const int page_x = whole(0.8 * mx + 39.5);
        const int page_y = whole(-0.8 * (932 - my) - (k - 1) - 0.5) + (labels() ? 8 : 0);
        // Labels already stand at +90 degrees, so -180 brings them to the same net -90 as the free
        // texts, and the marker writer meets one orientation for both kinds.
        record(out_, labels() ? " -180 rotate" : " -90 rotate");
        if (input_.write_marker != nullptr)
            input_.write_marker(static_cast<std::int16_t>(page_x), static_cast<std::int16_t>(page_y), 3,
                                static_cast<std::int16_t>(type), out_);
        record(out_, labels() ? " 180 rotate" : " 90 rotate");
    }

    const AnnotationExportInput& input_;
    int k_;
    std::ostream& out_;
    bool font_changed_ = false;  // since the pass's font line
};

}  // namespace

// The label pass relies on the page being turned before it starts, so both rotate records must
// enclose it. An empty kind writes nothing, not even its font line.
void write_annotation_export(const AnnotationExportInput& input, std::ostream& out) {
    if (!input.labels.empty()) {
        record(out, rec::I(90, 4) + " rotate");
        KindPass(input, 1, out).write(input.labels, input.label_size);
        // Turned back only when it was turned: what follows stands upright.
        record(out, rec::I(-90, 4) + " rotate");
    }
    if (!input.texts.empty()) KindPass(input, 2, out).write(input.texts, input.text_size);
}

}  // namespace output
