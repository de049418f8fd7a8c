// Thin stand-ins for the screen tools the display pass calls, until later
// work replaces them. Each block is removed as a whole when its routine is written.
#include <cstdint>
#include <span>

#include "analysis/display/background_curve.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/output/annotation_export.hpp"
#include "analysis/output/postscript_file.hpp"
#include "analysis/peaks/awaited_routines.hpp"
#include "analysis/peaks/peak_search.hpp"
#include "analysis/state/fit_records.hpp"

// placeholder: export_annotations
void export_annotations(std::int16_t& label_count, std::int16_t& text_count) {
    label_count = 0;
    text_count = 0;
}
// end placeholder: export_annotations

// placeholder: draw_background_curve
void draw_background_curve(std::int32_t&, std::int32_t&, const CurvePlot&, std::int32_t, std::span<const float>) {}
// end placeholder: draw_background_curve

// placeholder: evaluate_background
// Until the background models are merged: a polynomial as whole counts
// (trunc(sum + 0.4999)), nothing for a step background.
void evaluate_background(std::int16_t nc, std::span<const float> coefficients, std::int32_t blo,
                         std::span<float> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto x = static_cast<float>(blo + static_cast<std::int32_t>(i));
        float sum = 0.0f, power = 1.0f;
        for (int k = 0; k < nc && k < static_cast<int>(coefficients.size()); ++k) {
            sum += coefficients[static_cast<std::size_t>(k)] * power;
            power *= x;
        }
        values[i] = nc > 0 ? static_cast<float>(static_cast<std::int32_t>(sum + 0.4999f)) : 0.0f;
    }
}
// end placeholder: evaluate_background

// placeholder: search_peaks
// Until the peak search exists: no peaks are found.
void search_peaks(std::int16_t, std::int16_t, std::int16_t, std::int32_t, float, float, float, PeakList& peaks) {
    peaks.set_count(0);
}
// end placeholder: search_peaks


// placeholder: fit_one_peak
// Until the multiplet fit is merged: the start values, a Gaussian of the FWHM
// given standing on the line at the peak channel.
bool fit_one_peak(std::span<const std::int32_t> counts, std::int32_t first, std::int32_t left,
                  std::int32_t peak, std::int32_t, float intercept, float slope, float fwhm_channels,
                  float& height, float& centroid, float& width) {
    if (peak < first || peak - first >= static_cast<std::int32_t>(counts.size())) return false;
    height = static_cast<float>(counts[static_cast<std::size_t>(peak - first)]) -
             (intercept + slope * static_cast<float>(peak));
    centroid = static_cast<float>(peak - left + 1);
    width = fwhm_channels / 1.66511f;
    return width > 0.0f;
}
// end placeholder: fit_one_peak

// placeholder: append_integration_record
void append_integration_record(std::int16_t, float, std::int32_t, std::int32_t, std::int32_t, float) {}
// end placeholder: append_integration_record

// placeholder: run_print_menu
void run_print_menu(rec::FixedText<12>& name, bool& postscript) {
    std::int16_t selection = postscript ? 100 : 0;
    choose_with_fkeys(selection);
    postscript = selection == 2 && open_postscript_file(name);
}
// end placeholder: run_print_menu
