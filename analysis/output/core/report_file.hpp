#pragma once
// The per-spectrum report files: their names, the appends while the user
// works and the finishing at exit (header, sorted records), always written
// through a scratch file beside the report and renamed over it.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "analysis/output/core/report_layout.hpp"

namespace output {

// The part of the spectrum name before the first "." or blank among its
// first nine characters (all nine when there is none).
std::string report_base_name(std::string_view spectrum_name);

// base + ".$RS"; while that name is in `held` (reports other slots hold
// open; letter case aside) the extension's last character becomes "1", "2", ... "9".
std::string choose_report_name(std::string_view spectrum_name, std::span<const std::string> held);

// Opens the report for appending, creating an empty one when there is none.
bool open_report_file(const std::filesystem::path& report);

// One record line, ended with CR LF.
bool append_report_line(const std::filesystem::path& report, std::string_view line);

struct ReportFinish {
    ReportHeader header;
    int channel_shift = 0;  // a split spectrum's second piece: its offset in the file; else 0
};

enum class FinishOutcome {
    finished,
    deleted_empty,  // the report held nothing
    missing,        // there was no report file
    failed,         // it could not be read or written; the file is as it was
};

// An old header (the six lines in the layout the finish writes) is replaced;
// every other line is a record, kept whole, and old and new records are sorted
// together. Lines may end in CR LF, LF or CR; the finished file's end in CR LF.
FinishOutcome finish_report_file(const std::filesystem::path& report, const ReportFinish& finish);

}  // namespace output
