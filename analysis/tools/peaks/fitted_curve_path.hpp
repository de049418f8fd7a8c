#pragma once
// PostScript path of a fitted curve: page coordinates written as reals with
// one decimal, four line items to a record, the path stroked and begun again
// after 200 records so that no interpreter's path limit is reached.
#include <cstdint>
#include <string>

#include "analysis/state/page_copy.hpp"

namespace peaks {

class FittedCurvePath {
public:
    static constexpr int kItemsPerRecord = 4;
    static constexpr int kRecordsPerStroke = 200;

    // A screen point of the curve; the first of a path is a move.
    void add_point(state::PageCopy& page, std::int32_t x, std::int32_t y);
    // Writes what is buffered and strokes the path; the next point starts a new one.
    void finish(state::PageCopy& page);

private:
    void write_buffer(state::PageCopy& page);
    std::string buffer_;
    int items_ = 0;
    int records_ = 0;
    bool started_ = false;
    std::string last_point_;
};

}  // namespace peaks
