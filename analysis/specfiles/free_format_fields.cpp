/*
 * Fills a row of counts field by field, fetching a new line whenever the current one runs out.
 * Blank lines add nothing and are passed over, and an empty values span reads no line at all.
 */
#include "analysis/specfiles/free_format_fields.hpp"

#include <array>
#include <string>

namespace specfiles {

RowResult read_count_row(TextLineCursor& cursor, std::span<std::int32_t> values, bool with_index) {
    RowResult result;
    // Kept outside the line loop, so an index at the end of one line pairs with the count that
    // starts the next.
    bool expect_index = with_index;
    std::string line;
    while (result.filled < values.size()) {
        if (!cursor.next_line(line)) {
            result.status = RowRead::end_of_file;
            return result;
        }
        result.on_last_line = 0;
        std::string_view rest = line;
        std::array<std::string_view, 1> field;
        while (result.filled < values.size() && rec::split_free_fields(rest, field) == 1) {
            // Moves past the field just taken; field[0] points into rest, so the pointer
            // difference gives its offset.
            rest = rest.substr(static_cast<std::size_t>(field[0].data() + field[0].size() - rest.data()));
            if (expect_index) {
                float index = 0.0f;
                if (!rec::parse_free_item(field[0], &index)) {
                    result.status = RowRead::bad_value;
                    return result;
                }
                expect_index = false;
                continue;
            }
            if (!rec::parse_free_item(field[0], &values[result.filled])) {
                result.status = RowRead::bad_value;
                return result;
            }
            ++result.filled;
            ++result.on_last_line;
            expect_index = with_index;
        }
    }
    return result;
}

}  // namespace specfiles
