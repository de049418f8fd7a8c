#pragma once
// The per-spectrum peak report files.
#include <cstdint>
#include <string>
#include <string_view>

#include "devlib/util/records.hpp"

void open_peak_report(std::int16_t slot);
void finish_peak_report(std::int16_t slot, float a, float b, float c);

// The date and time stamp of the records, DD-MM/HH:MM.
void format_date_time(rec::FixedText<11>& text);

// One fitted peak as RECORD IN FILE writes it.
struct FitResultRecord {
    float energy = 0.0f;           // keV
    float centroid_error = 0.0f;   // channels, 0.01 .. 9.99
    float fwhm = 0.0f;             // keV
    std::int32_t net_area = 0, area_error = 0, background = 0;
    rec::FixedText<11> date_time;
    float channel = 0.0f;
    float chi = 0.0f;
};
std::string format_fit_result_record(const FitResultRecord& record);  // 79 characters

// Appends one record (a line) to the report of spectrum s.
void append_peak_report_record(std::int16_t spectrum, std::string_view record);
