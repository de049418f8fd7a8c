/*
 * Builds the report's fixed-column lines by joining fields of set widths, so the order and widths
 * of the pieces alone decide where a column starts.
 */
#include "analysis/output/core/report_records.hpp"

#include <algorithm>

namespace output {

namespace {

// A one-digit value comes blank-padded and gets its zero here: 7 becomes " 7", then "07".
std::string two_digits(int value) {
    std::string text = rec::I(value, 2);
    if (text[0] == ' ') text[0] = '0';
    return text;
}

}  // namespace

std::string format_date_time(const ClockReading& clock) {
    return two_digits(clock.day) + "-" + two_digits(clock.month) + "/" + two_digits(clock.hour) + ":" +
           two_digits(clock.minute);
}

std::string format_fit_result_record(const FitResultRecord& r) {
    // An error of 0.004 is written as 0.01 and one of 12.5 as 9.99.
    const float error = std::clamp(r.centroid_error, 0.01f, 9.99f);  // NaN stays NaN: asterisks
    return rec::F(r.energy, 8, 2) + rec::F(error, 5, 2) + rec::F(r.fwhm, 7, 2) + rec::I(r.net_area, 11) +
           rec::I(r.area_error, 7) + rec::I(r.background, 12) + rec::X(2) + r.date_time.str() +
           rec::F(r.channel, 11, 3) + rec::F(r.chi, 5, 1);
}

std::string format_integration_record(const IntegrationRecord& r) {
    // The 12 blanks stand where a fit record has its centroid error (5) and FWHM (7), so later
    // columns line up in both kinds.
    return rec::F(r.energy, 8, 2) + rec::X(12) + rec::I(r.net_area, 11) + rec::I(r.area_error, 7) +
           rec::I(r.background, 12) + rec::X(2) + r.date_time.str() + rec::F(r.channel, 11, 3);
}

}  // namespace output
