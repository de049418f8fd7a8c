#include "analysis/tools/peaks/fitted_curve_path.hpp"

#include "analysis/files/postscript_file.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/util/records.hpp"

using namespace files;

namespace peaks {

std::string fitted_curve_point(std::int32_t x, std::int32_t y) {
    return rec::F(output::kPageExact.x(double(x)), 6, 1) + rec::F(output::kPageExact.y(double(y)), 6, 1);
}

void FittedCurvePath::add_point(std::int32_t x, std::int32_t y) {
    last_point_ = fitted_curve_point(x, y);
    if (!started_) {
        write_postscript_record(last_point_ + " mt");
        started_ = true;
        return;
    }
    buffer_ += last_point_ + " lt ";
    if (++items_ < kItemsPerRecord) return;
    write_buffer();
    if (++records_ > kRecordsPerStroke) {
        write_postscript_record(" stroke");
        write_postscript_record(last_point_ + " mt");
        records_ = 0;
    }
}

void FittedCurvePath::write_buffer() {
    if (items_ > 0) write_postscript_record(buffer_);
    buffer_.clear();
    items_ = 0;
}

void FittedCurvePath::finish() {
    if (!started_) return;
    write_buffer();
    write_postscript_record(" stroke");
    records_ = 0;
    started_ = false;
}

}  // namespace peaks
