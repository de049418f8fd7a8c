/*
 * Lays out the report's header and fixed-width records, and sorts and edits records by column
 * position. Columns are counted from 1, and numbers are read back from the text itself, so the
 * record width and field positions must stay in step with whatever writes the records.
 */
#include "analysis/output/core/report_layout.hpp"

#include <limits>

#include "devlib/util/records.hpp"

namespace output {

namespace {

constexpr char kDoubleRule = static_cast<char>(0xCD);

// The number in columns first..last of a record; nullopt-like NaN when none.
double field_number(const std::string& record, std::size_t first, std::size_t last) {
    // The record must reach at least column first - 1, or substr throws; as_report_record sets the
    // width beforehand.
    std::string_view text(record);
    text = text.substr(first - 1, last - first + 1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0.0;
    if (text.empty() || !rec::parse_free_real(text, value)) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

double sort_key(const std::string& record) {
    const double key = field_number(record, 1, 8);
    // NaN is unequal to itself, so this detects a missing number. Infinity sends such records to
    // the end, where NaN would make each comparison false.
    return key == key ? key : std::numeric_limits<double>::infinity();
}

}  // namespace

// The first line has to begin with "=", because finish_report_file recognises an old header by it.
std::array<std::string, kReportHeaderLines> report_header_lines(const ReportHeader& h) {
    const std::string rule(kReportRecordLength, kDoubleRule);
    return {
        "==>" + rec::X(22) + "DATA FROM FILE: " + rec::A(h.spectrum_name, 12) + rec::X(23) + "<==",
        " STARTED ON " + rec::A(h.started, 11) + ",  ELAPSED LIVE TIME:" + rec::I(h.live_time, 7) + " sec,  A=" +
            rec::F(h.a, 8, 3) + " B=" + rec::F(h.b, 8, 4) + " C=" + rec::F(h.c, 8, 4),
        rule,
        " CENTROID +-    FWHM   NET AREA    +-    BACKGROUND  DATE/TIME    CENTROID  CHI",
        "    keV   keV    keV    Counts   Error     Counts                 CHANNELS",
        rule,
    };
}

std::string as_report_record(std::string_view line) { return rec::A(line, kReportRecordLength); }

// Ascending by the number in columns 1-8. Records with equal keys can change order: keys 2a, 2b, 1
// end as 1, 2b, 2a.
void sort_report_records(std::vector<std::string>& records) {
    // The keys read once and exchanged with their records.
    std::vector<double> keys(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) keys[i] = sort_key(records[i]);
    const std::size_t n = records.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (keys[i] > keys[j]) {
                std::swap(records[i], records[j]);
                std::swap(keys[i], keys[j]);
            }
        }
    }
}

void shift_record_channel(std::string& record, int shift) {
    record = as_report_record(record);
    const double channel = field_number(record, 65, 74);
    // A channel above the shift counts as already moved: with shift 4096, channel 512.25 becomes
    // 4608.25, and a second call leaves it there.
    if (shift <= 0 || !(channel == channel) || channel > shift) return;
    record.replace(64, 10, rec::F(channel + shift, 10, 3));
}

}  // namespace output
