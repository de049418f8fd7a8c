// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "analysis/display/message_line.hpp"
#include "analysis/identify/peak_labels.hpp"
#include "analysis/identify/xray_lists.hpp"
#include "analysis/output/annotation_export.hpp"
#include "analysis/output/peak_reports.hpp"
#include "analysis/output/postscript_file.hpp"
#include "analysis/output/print_menu.hpp"
#include "analysis/peaks/peak_search.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/spectrum_records.hpp"
#include "platform/clock.hpp"

// placeholder: export_annotations
void export_annotations(std::int16_t& label_count, std::int16_t& text_count) {
    label_count = 0;
    text_count = 0;
}
// end placeholder: export_annotations

// placeholder: search_peaks
// Until the peak search exists: no peaks are found.
void search_peaks(std::int16_t, std::int16_t, std::int16_t, std::int32_t, float, float, float, PeakList& peaks) {
    peaks.set_count(0);
}
// end placeholder: search_peaks

// placeholder: label_lines_and_identify
void label_lines_and_identify(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t,
                              float, float, float, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, bool) {}
// end placeholder: label_lines_and_identify

// placeholder: list_xray_lines_in_window
void list_xray_lines_in_window(std::int16_t&, std::int16_t&, float&, float&, float&, float&, std::int16_t&) {
    xray_line_table.set_count(0);
}
// end placeholder: list_xray_lines_in_window

// placeholder: run_print_menu
// Until the print menu exists: only the PostScript-only choice of the result menus.
void run_print_menu(rec::FixedText<12>& name, bool& postscript) {
    const bool only_postscript = postscript;
    postscript = false;
    if (!only_postscript) return;
    std::int16_t selection = 100;
    choose_with_fkeys(selection);
    if (selection == 2) postscript = open_postscript_file(name);
}
// end placeholder: run_print_menu

// placeholder: format_date_time
void format_date_time(rec::FixedText<11>& text) {
    const platform::CalendarDate date = platform::today();
    const platform::TimeOfDay time = platform::time_of_day();
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d/%02d:%02d", date.day % 100, date.month % 100, time.hours % 100,
                  time.minutes % 100);
    text.assign(stamp);
}
// end placeholder: format_date_time

// placeholder: format_fit_result_record
std::string format_fit_result_record(const FitResultRecord& r) {
    return rec::F(r.energy, 8, 2) + rec::F(r.centroid_error, 5, 2) + rec::F(r.fwhm, 7, 2) + rec::I(r.net_area, 11) +
           rec::I(r.area_error, 7) + rec::I(r.background, 12) + rec::X(2) + r.date_time.str() +
           rec::F(r.channel, 11, 3) + rec::F(r.chi, 5, 1);
}
// end placeholder: format_fit_result_record

// placeholder: append_peak_report_record
// Until the report files exist: the record goes straight to <base>.$RS in the current folder.
void append_peak_report_record(std::int16_t spectrum, std::string_view record) {
    const std::string name = spectrum_names.name[spectrum].trimmed();
    const std::string base = name.substr(0, name.find_first_of(". "));
    std::ofstream(base + ".$RS", std::ios::binary | std::ios::app) << record << "\r\n";
}
// end placeholder: append_peak_report_record
