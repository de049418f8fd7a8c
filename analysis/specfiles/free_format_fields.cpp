/*
 * Reads one row of whole-number counts from the line cursor, touching most characters once. The
 * outer loop fetches lines until the row is full, the inner loop takes the fields of a line, and
 * plain short numbers are converted on the spot while other fields go to rec::parse_free_item. The
 * caller gets the status together with how far the row got.
 */
#include "analysis/specfiles/free_format_fields.hpp"

#include <array>

namespace specfiles {

namespace {

// rec::is_free_separator as a table: the reader asks it of every character.
constexpr std::array<bool, 256> kSeparators = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = rec::is_free_separator(static_cast<char>(c));
    return table;
}();

// The cast keeps characters above 127 from becoming negative table indexes.
bool separates(char c) { return kSeparators[static_cast<unsigned char>(c)]; }

}  // namespace

RowResult read_count_row(TextLineCursor& cursor, std::span<std::int32_t> values, bool with_index) {
    RowResult result;
    // Lives outside the line loop, so an index that ends one line still pairs with the count that
    // opens the next.
    bool expect_index = with_index;
    std::string_view line;
    while (result.filled < values.size()) {
        if (!cursor.next_line(line)) {
            result.status = RowRead::end_of_file;
            return result;
        }
        // Starts again on each line: ten counts spread as six and four leave 4 here.
        result.on_last_line = 0;
        const char* at = line.data();
        const char* const end = at + line.size();
        while (result.filled < values.size()) {
            while (at != end && separates(*at)) ++at;
            if (at == end) break;
            const char* const start = at;
            // The common count, a few digits, is taken in the same pass that
            // finds the end of its field.
            const bool negative = *at == '-';
            if (*at == '+' || *at == '-') ++at;
            const char* const first_digit = at;
            std::uint32_t magnitude = 0;
            // Characters below '0' wrap to large unsigned values, so one comparison rejects
            // everything that is no digit. A long run of digits may wrap magnitude, which is then
            // not used.
            for (unsigned digit = 0; at != end && (digit = static_cast<unsigned char>(*at) - '0') <= 9; ++at)
                magnitude = magnitude * 10 + digit;
            const std::ptrdiff_t digits = at - first_digit;
            const bool only_digits = digits > 0 && (at == end || separates(*at));
            while (at != end && !separates(*at)) ++at;
            const std::string_view field(start, static_cast<std::size_t>(at - start));
            if (expect_index) {
                // Read as a real and dropped: up to 38 digits always are one.
                float index = 0.0f;
                if (!(only_digits && digits <= 38) && !rec::parse_free_item(field, &index)) {
                    result.status = RowRead::bad_value;
                    return result;
                }
                expect_index = false;
                continue;
            }
            std::int32_t& count = values[result.filled];
            // Nine digits reach at most 999999999, which fits 32 bits; ten could pass 2147483647.
            if (only_digits && digits <= 9) {
                count = negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
            } else if (!rec::parse_free_item(field, &count)) {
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
