#pragma once
// The two kinds of peak report record and their date and time stamp, as pure
// text functions: a record in, its fixed-column line out.
#include <cstdint>
#include <string>

#include "devlib/util/records.hpp"

namespace output {

struct ClockReading {
    int month = 1, day = 1, hour = 0, minute = 0;
};

// "DD-MM/HH:MM", each number in two digits with a leading zero; no year.
std::string format_date_time(const ClockReading& clock);

// One fitted peak (79 characters):
// F8.2 energy, F5.2 centroid error (kept within 0.01 .. 9.99), F7.2 FWHM,
// I11 net area, I7 its error, I12 background, 2X, A11 date and time,
// F11.3 centroid channel, F5.1 CHI.
struct FitResultRecord {
    float energy = 0.0f;           // keV
    float centroid_error = 0.0f;   // as the fit gives it (channels)
    float fwhm = 0.0f;             // keV
    std::int32_t net_area = 0, area_error = 0, background = 0;
    rec::FixedText<11> date_time;
    float channel = 0.0f;
    float chi = 0.0f;
};
std::string format_fit_result_record(const FitResultRecord& record);

// One integrated region (74 characters):
// F8.2 energy, 12X, I11 net area, I7 its error, I12 background, 2X,
// A11 date and time, F11.3 centroid channel.
struct IntegrationRecord {
    float energy = 0.0f;
    std::int32_t net_area = 0, area_error = 0, background = 0;
    rec::FixedText<11> date_time;
    float channel = 0.0f;
};
std::string format_integration_record(const IntegrationRecord& record);

}  // namespace output
