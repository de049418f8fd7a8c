/*
 * Ties each spectrum slot to a report file through the names in OpenReports. A non-empty name is
 * what marks a report as open: opening sets it, appending looks it up, and finishing clears it. No
 * stream is kept between calls, so the path is worked out from the name each time. Slots out of
 * range are ignored throughout.
 */
#include "analysis/files/peak_reports.hpp"

#include <vector>

#include "analysis/output/core/report_file.hpp"
#include "analysis/state/records.hpp"
#include "platform/clock.hpp"
#include "platform/dos_files.hpp"

using namespace state;

namespace files {

namespace {

// Slots count from 1, so 0 is refused as well; each public function that takes a slot checks this
// before indexing.
bool valid(std::int16_t slot) { return slot >= 1 && slot <= kSpectrumCount; }

// In the current folder; an old report in other letter case is the same report.
std::filesystem::path report_path(const std::string& name) {
    return platform::path_for_writing(".", name).value_or(std::filesystem::path(name));
}

}  // namespace

void open_peak_report(const SpectrumRecords& spectra, OpenReports& reports, std::int16_t slot) {
    if (!valid(slot)) return;
    // Cleared before the held names are gathered; otherwise the slot's own old name would count as
    // taken and reopening would move on to another one.
    reports.name[slot].clear();
    std::vector<std::string> held;
    for (const std::string& name : reports.name.all()) {
        if (!name.empty()) held.push_back(name);
    }
    const std::string name = output::choose_report_name(spectra.names.name[slot].view(), held);
    // A report that cannot be created stays closed: its records have nowhere to go.
    if (output::open_report_file(report_path(name))) reports.name[slot] = name;
}

void finish_peak_report(const SpectrumRecords& spectra, OpenReports& reports, std::int16_t slot, float a, float b,
                        float c) {
    if (!valid(slot) || reports.name[slot].empty()) return;
    // Copied first, because the next line empties the entry while the path is still needed below.
    // Once cleared, a second finish of the slot does nothing.
    const std::string name = reports.name[slot];
    reports.name[slot].clear();
    const std::string started = spectra.acquisition.start[slot].str();
    output::ReportFinish finish;
    finish.header = {spectra.names.name[slot].view(), started, spectra.acquisition.live_time[slot], a, b, c};
    // A spectrum that is not split passes 0, whatever shift is still stored for it.
    finish.channel_shift = spectra.origins.split[slot] ? spectra.origins.channel_shift[slot] : 0;
    output::finish_report_file(report_path(name), finish);
}

std::string open_peak_report_name(const OpenReports& reports, std::int16_t slot) {
    return valid(slot) ? reports.name[slot] : std::string();
}

void format_date_time(rec::FixedText<11>& text) {
    const platform::CalendarDate date = platform::today();
    const platform::TimeOfDay time = platform::time_of_day();
    // Month goes in before day although the text shows the day first: 5 March, 14:07 becomes
    // "05-03/14:07", which fills the 11 characters exactly.
    text.assign(output::format_date_time({date.month, date.day, time.hours, time.minutes}));
}

void append_peak_report_record(const OpenReports& reports, std::int16_t spectrum, std::string_view record) {
    if (!valid(spectrum) || reports.name[spectrum].empty()) return;
    output::append_report_line(report_path(reports.name[spectrum]), record);
}

void append_integration_record(const OpenReports& reports, std::int16_t spectrum, float energy, std::int32_t net,
                               std::int32_t error, std::int32_t background, float channel) {
    IntegrationRecord record;
    record.energy = energy;
    record.net_area = net;
    record.area_error = error;
    record.background = background;
    record.channel = channel;
    // The stamp is the time of appending and must be set before the record is formatted.
    format_date_time(record.date_time);
    append_peak_report_record(reports, spectrum, format_integration_record(record));
}

}  // namespace files
