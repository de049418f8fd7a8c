#include "analysis/specfiles/free_format_fields.hpp"

#include <array>
#include <limits>
#include <string>

#include "devlib/util/records.hpp"

namespace specfiles {

namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

}  // namespace

std::size_t split_free_fields(std::string_view text, std::span<std::string_view> fields) {
    std::size_t found = 0;
    std::size_t i = 0;
    while (found < fields.size()) {
        while (i < text.size() && is_separator(text[i])) ++i;
        if (i >= text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !is_separator(text[i])) ++i;
        fields[found++] = text.substr(start, i - start);
    }
    return found;
}

bool parse_count(std::string_view field, std::int32_t& value) {
    long long wide = 0;
    if (!rec::parse_free_integer(field, wide)) return false;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(wide);
    return true;
}

bool parse_real(std::string_view field, float& value) {
    double wide = 0.0;
    if (!rec::parse_free_real(field, wide)) return false;
    if (!(wide >= -std::numeric_limits<float>::max() && wide <= std::numeric_limits<float>::max()))
        return false;
    value = static_cast<float>(wide);
    return true;
}

RowResult read_count_row(TextLineCursor& cursor, std::span<std::int32_t> values, bool with_index) {
    RowResult result;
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
        while (result.filled < values.size() && split_free_fields(rest, field) == 1) {
            rest = rest.substr(static_cast<std::size_t>(field[0].data() + field[0].size() - rest.data()));
            if (expect_index) {
                float index = 0.0f;
                if (!parse_real(field[0], index)) {
                    result.status = RowRead::bad_value;
                    return result;
                }
                expect_index = false;
                continue;
            }
            if (!parse_count(field[0], values[result.filled])) {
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
