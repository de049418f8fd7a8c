#pragma once
// Count rows of spectrum files, read with the free-format rules of
// devlib/util/records.hpp. A read that needs more values than a line holds
// goes on to the next line; what follows the last value needed on a line is
// skipped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/specfiles/text_line_cursor.hpp"
#include "devlib/util/records.hpp"

namespace specfiles {

enum class RowRead {
    complete,
    end_of_file,  // the file ended first; the values read before it are kept
    bad_value,    // a field that is not a number of its kind
};

struct RowResult {
    RowRead status = RowRead::complete;
    std::size_t filled = 0;        // counts stored
    std::size_t on_last_line = 0;  // of them, the counts taken from the last line read
};

// One read statement of counts, starting on a new line: values.size() counts,
// or with channel indexes values.size() pairs of index (read and dropped) and count.
RowResult read_count_row(TextLineCursor& cursor, std::span<std::int32_t> values, bool with_index);

}  // namespace specfiles
