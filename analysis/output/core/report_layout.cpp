/*
 * Turns report lines into the finished report's text: it writes the six header lines, recognises
 * them again, pads records to the fixed width, orders them by energy and adds an offset to the
 * channel column. Numbers are taken from a record by 1-based columns, and an unreadable one
 * travels as NaN, which the sort turns into infinity and the channel shift skips. Recognition
 * calls the header writer with an empty header and compares the lines that do not depend on the
 * header's values, so writer and reader must change together. No state is kept between calls.
 */
#include "analysis/output/core/report_layout.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "analysis/output/core/postscript_strings.hpp"
#include "devlib/util/records.hpp"

namespace output {

namespace {

constexpr char kDoubleRule = static_cast<char>(0xCD);

// The number in columns first..last of a record; nullopt-like NaN when none.
double field_number(const std::string& record, std::size_t first, std::size_t last) {
    std::string_view text(record);
    // substr clips only the end of the range: a record shorter than first - 1 characters throws,
    // so a caller reading columns 65-74 has to pad it first.
    text = text.substr(first - 1, last - first + 1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0.0;
    if (text.empty() || !rec::parse_free_real(text, value)) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

double sort_key(const std::string& record) {
    const double key = field_number(record, 1, 8);
    // NaN compares false with everything, which would break the strict ordering std::stable_sort
    // needs.
    return key == key ? key : std::numeric_limits<double>::infinity();
}

}  // namespace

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

bool starts_with_report_header(std::span<const std::string> lines) {
    if (lines.size() < static_cast<std::size_t>(kReportHeaderLines)) return false;
    const auto fixed = report_header_lines(ReportHeader{});
    const auto holds_at = [](std::string_view text, std::size_t column, std::string_view what) {
        return text.size() >= column && text.substr(column - 1).starts_with(what);
    };
    const std::string_view first = trim_trailing_blanks(lines[0]);
    // The caption ends at column 41 (3 + 22 + 16), so 44 characters are the least that hold a
    // separate "<==" after it.
    return holds_at(first, 1, "==>") && holds_at(first, 26, "DATA FROM FILE: ") && first.size() >= 44 &&
           first.ends_with("<==") && holds_at(lines[1], 1, " STARTED ON ") &&
           holds_at(lines[1], 24, ",  ELAPSED LIVE TIME:") &&
           lines[2] == fixed[2] && lines[5] == fixed[5] &&
           trim_trailing_blanks(lines[3]) == trim_trailing_blanks(fixed[3]) &&
           trim_trailing_blanks(lines[4]) == trim_trailing_blanks(fixed[4]);
}

std::string as_report_record(std::string_view line) {
    return line.size() >= kReportRecordLength ? std::string(line) : rec::A(line, kReportRecordLength);
}

void sort_report_records(std::vector<std::string>& records) {
    // The keys read once; the records moved once into their places.
    std::vector<std::pair<double, std::size_t>> order(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) order[i] = {sort_key(records[i]), i};
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> sorted;
    sorted.reserve(records.size());
    for (const auto& [key, at] : order) sorted.push_back(std::move(records[at]));
    records = std::move(sorted);
}

void shift_record_channel(std::string& record, int shift) {
    record = as_report_record(record);
    const double channel = field_number(record, 65, 74);
    if (shift <= 0 || !(channel == channel) || channel > shift) return;
    // Column 64 of the F11.3 field is left alone. With shift 4090 a channel 15.000 becomes
    // 4105.000; the next finish reads 4105 > 4090 and returns above.
    record.replace(64, 10, rec::F(channel + shift, 10, 3));
}

}  // namespace output
