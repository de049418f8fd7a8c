/*
 * Builds the PostScript text of a curve from screen points. Points gather in a buffer that is
 * written out when full, and long curves are split into several strokes. Callers add points in
 * drawing order and must call finish, or the tail is never stroked.
 */
#include "analysis/tools/peaks/fitted_curve_path.hpp"

#include "analysis/files/postscript_file.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/util/records.hpp"

using namespace files;

namespace {

// The page text of a screen point: 0.8 x + 40.0 and 0.8 (930 - y), F6.1 each.
std::string fitted_curve_point(std::int32_t x, std::int32_t y) {
    // Screen point (100, 130) becomes " 120.0 640.0"; the padding to width 6 separates the
    // numbers.
    return rec::F(output::kPageExact.x(double(x)), 6, 1) + rec::F(output::kPageExact.y(double(y)), 6, 1);
}

}  // namespace

namespace peaks {

void FittedCurvePath::add_point(state::PageCopy& page, std::int32_t x, std::int32_t y) {
    last_point_ = fitted_curve_point(x, y);
    if (!started_) {
        write_postscript_record(page, last_point_ + " mt");
        started_ = true;
        return;
    }
    buffer_ += last_point_ + " lt ";
    if (++items_ < kItemsPerRecord) return;
    write_buffer(page);
    if (++records_ > kRecordsPerStroke) {
        write_postscript_record(page, " stroke");
        // Starting again at the last point keeps the curve free of a gap.
        write_postscript_record(page, last_point_ + " mt");
        records_ = 0;
    }
}

void FittedCurvePath::write_buffer(state::PageCopy& page) {
    if (items_ > 0) write_postscript_record(page, buffer_);
    buffer_.clear();
    items_ = 0;
}

void FittedCurvePath::finish(state::PageCopy& page) {
    // A curve without points writes nothing.
    if (!started_) return;
    write_buffer(page);
    write_postscript_record(page, " stroke");
    records_ = 0;
    started_ = false;
}

}  // namespace peaks
