// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/display/background_curve.hpp"
#include "analysis/identify/peak_labels.hpp"
#include "analysis/peaks/peak_search.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: draw_background_curve
void display::draw_background_curve(std::int32_t&, std::int32_t&, const CurvePlot&, std::int32_t,
                                    std::span<const float>) {}
// end placeholder: draw_background_curve

// placeholder: search_peaks
// Until the peak search exists: no peaks are found.
void peaks::search_peaks(std::int16_t, std::int16_t, std::int16_t, std::int32_t, float, float, float,
                         PeakList& peaks) {
    peaks.set_count(0);
}
// end placeholder: search_peaks

// placeholder: label_lines_and_identify
void label_lines_and_identify(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t,
                              float, float, float, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, bool) {}
// end placeholder: label_lines_and_identify
