/*
 * Names a spectrum's report, appends lines to it and finally rewrites it with a header and sorted
 * records. Each append opens and closes the file itself, so no handle is held between calls.
 * Finishing works on the whole text in memory and hands it to replace_file_contents as its last
 * step, so a failed read leaves the report untouched.
 */
#include "analysis/output/core/report_file.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "devlib/util/replace_file.hpp"

namespace output {

namespace {

constexpr std::size_t kBaseScan = 9;
constexpr std::string_view kLineEnd = "\r\n";

bool read_whole(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Lines ended by CR LF, LF alone or CR alone (a report edited elsewhere);
// the end of the text ends the last line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // CR LF is skipped as one ending; otherwise "a\r\nb" would yield an empty line between a
        // and b. Two endings in a row do give an empty line. At the end of the text, start moves
        // past the size and the loop stops.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

}  // namespace

std::string report_base_name(std::string_view spectrum_name) {
    const std::string_view head = spectrum_name.substr(0, std::min(kBaseScan, spectrum_name.size()));
    // "Co60.spc" gives "Co60". With no dot or blank find_first_of returns npos, and the minimum
    // then keeps all of head.
    return std::string(head.substr(0, std::min(head.find_first_of(". "), head.size())));
}

std::string choose_report_name(std::string_view spectrum_name, std::span<const std::string> held) {
    std::string name = report_base_name(spectrum_name) + ".$RS";
    // File names are found in any letter case, so "co60.$RS" is held by "CO60.$RS".
    const auto taken = [&](const std::string& n) {
        return std::any_of(held.begin(), held.end(), [&](const std::string& h) { return same_ignoring_case(h, n); });
    };
    // With "CO60.$RS" and "CO60.$R1" held, "Co60" becomes "Co60.$R2". The search ends at 9, so at
    // most nine numbered names are tried.
    for (char digit = '1'; taken(name) && digit <= '9'; ++digit) name.back() = digit;
    return name;
}

bool open_report_file(const std::filesystem::path& report) {
    std::ofstream out(report, std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

bool append_report_line(const std::filesystem::path& report, std::string_view line) {
    std::ofstream out(report, std::ios::binary | std::ios::app);
    out << line << kLineEnd;
    // Flushing before the stream is tested brings a failed write of buffered text into the result.
    out.flush();
    return static_cast<bool>(out);
}

FinishOutcome finish_report_file(const std::filesystem::path& report, const ReportFinish& finish) {
    std::error_code error;
    // With an error code passed in, a path that cannot be checked also comes out as missing
    // instead of throwing.
    if (!std::filesystem::exists(report, error)) return FinishOutcome::missing;
    std::string text;
    if (!read_whole(report, text)) return FinishOutcome::failed;
    if (text.empty()) {
        return std::filesystem::remove(report, error) ? FinishOutcome::deleted_empty : FinishOutcome::failed;
    }
    std::vector<std::string> lines = split_lines(text);
    // The old header has to go before the sort, or its lines would be mixed in among the records.
    const std::size_t skip = starts_with_report_header(lines) ? kReportHeaderLines : 0;
    std::vector<std::string> records;
    records.reserve(lines.size() - skip);
    for (std::size_t i = skip; i < lines.size(); ++i) records.push_back(as_report_record(lines[i]));

    // Sorting comes before the channel shift, so the order rests on the records as they were
    // stored.
    sort_report_records(records);
    const bool shift = finish.channel_shift > 0 && finish.header.b > 0.0f;
    std::string out;
    out.reserve((records.size() + kReportHeaderLines) * (kReportRecordLength + 2) + 16);
    for (const std::string& line : report_header_lines(finish.header)) out.append(line).append(kLineEnd);
    for (std::string& record : records) {
        if (shift) shift_record_channel(record, finish.channel_shift);
        out.append(record).append(kLineEnd);
    }
    return replace_file_contents(report, out) ? FinishOutcome::finished : FinishOutcome::failed;
}

}  // namespace output
