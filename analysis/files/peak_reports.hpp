#pragma once
// The per-spectrum peak report files on the program's records: one report per
// spectrum position, open from START ANALYSIS until exit. The record layouts
// themselves are those of analysis/output/core/report_records.hpp.
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/output/core/report_records.hpp"
#include "analysis/state/open_reports.hpp"
#include "analysis/state/spectrum_records.hpp"
#include "devlib/util/records.hpp"

namespace files {

using output::FitResultRecord;
using output::format_fit_result_record;
using output::IntegrationRecord;
using output::format_integration_record;

// Closes the slot's report as it stands, then opens <base>.$RS (or .$R1 ...
// when another slot holds that name open) for appending. Slots above 6 are ignored.
void open_peak_report(const state::SpectrumRecords& spectra, state::OpenReports& reports, std::int16_t slot);
// Header, sorted records and the channels of a split file's second piece; an
// empty report is deleted. Nothing happens for a slot whose report is not open.
void finish_peak_report(const state::SpectrumRecords& spectra, state::OpenReports& reports, std::int16_t slot, float a,
                        float b, float c);

// The date and time stamp of the records from the clock, DD-MM/HH:MM.
void format_date_time(rec::FixedText<11>& text);

// Appends one record line to the report of the spectrum (a slot number);
// nothing when it has no open report.
void append_peak_report_record(const state::OpenReports& reports, std::int16_t spectrum, std::string_view record);
// An IntegrationRecord, stamped with the clock, appended to the spectrum's report.
void append_integration_record(const state::OpenReports& reports, std::int16_t spectrum, float energy, std::int32_t net,
                               std::int32_t error, std::int32_t background, float channel);

// The name of the slot's open report ("" when none): for the tests and the exit.
std::string open_peak_report_name(const state::OpenReports& reports, std::int16_t slot);

}  // namespace files
