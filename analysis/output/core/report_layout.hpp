#pragma once
// The finished report's text: the six header lines, the order of the
// records and the channel column of a split spectrum's second piece.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace output {

inline constexpr std::size_t kReportRecordLength = 79;
inline constexpr int kReportHeaderLines = 6;

struct ReportHeader {
    std::string_view spectrum_name;  // 12 characters, blank-padded
    std::string_view started;        // DD-MM/HH:MM of the acquisition
    std::int32_t live_time = 0;      // seconds
    float a = 0.0f, b = 0.0f, c = 0.0f;
};

// Line 1 starts with "=", which marks a header when the report is finished
// again; line 2 is 90 characters; lines 3 and 6 are 79 bytes 0xCD.
std::array<std::string, kReportHeaderLines> report_header_lines(const ReportHeader& header);

// True when `lines` start with the six header lines in the layout
// report_header_lines writes (whatever name, date and calibration they hold).
bool starts_with_report_header(std::span<const std::string> lines);

// A record line padded with blanks to 79 characters; a longer one is kept whole.
std::string as_report_record(std::string_view line);

// Ascending by the energy in columns 1-8; records of equal keys keep their
// order. A key that is no number counts as larger than any other.
void sort_report_records(std::vector<std::string>& records);

// The second piece of a split spectrum counts its channels from its own start;
// `shift` (that piece's offset in the file) makes them channels of the file.
// A channel above the shift was shifted by an earlier finish and stays.
void shift_record_channel(std::string& record, int shift);

}  // namespace output
