// Thin stand-ins for routines that later work replaces. Each block is
// removed as a whole when its routine is written.
#include <cstdint>
#include <string_view>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/command_handlers.hpp"
#include "analysis/app/overlay_curves.hpp"
#include "analysis/app/start_screen.hpp"
#include "analysis/app/view_commands.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/display_pass.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/identify/peak_labels.hpp"
#include "analysis/output/annotation_export.hpp"
#include "analysis/output/peak_reports.hpp"
#include "analysis/output/print_menu.hpp"
#include "analysis/peaks/background_curve.hpp"
#include "analysis/peaks/awaited_routines.hpp"
#include "analysis/peaks/peak_search.hpp"
#include "analysis/output/postscript_file.hpp"
#include "analysis/specfiles/slot_panel.hpp"
#include "devlib/screen/input.hpp"
#include "platform/shell_commands.hpp"

// placeholder: open_peak_report
void open_peak_report(std::int16_t) {}
// end placeholder: open_peak_report

// placeholder: finish_peak_report
void finish_peak_report(std::int16_t, float, float, float) {}
// end placeholder: finish_peak_report

// placeholder: print_file
void print_file(std::string_view name) { platform::print_file(name); }
// end placeholder: print_file

// placeholder: handle_text
LoopEntry handle_text(CommandLoopState&) { return LoopEntry::loop_top; }
// end placeholder: handle_text

// placeholder: handle_background
LoopEntry handle_background(CommandLoopState&) { return LoopEntry::replot_in_scope; }
// end placeholder: handle_background

// placeholder: handle_integrate
LoopEntry handle_integrate(CommandLoopState&) { return LoopEntry::replot_in_scope; }
// end placeholder: handle_integrate

// placeholder: handle_fit
LoopEntry handle_fit(CommandLoopState&) { return LoopEntry::replot_in_scope; }
// end placeholder: handle_fit

// placeholder: handle_peak_find
LoopEntry handle_peak_find(CommandLoopState&) { return LoopEntry::replot_all; }
// end placeholder: handle_peak_find

// placeholder: handle_help
LoopEntry handle_help(CommandLoopState&) { return LoopEntry::loop_top_keep_message; }
// end placeholder: handle_help

// placeholder: handle_copy
LoopEntry handle_copy(CommandLoopState&) { return LoopEntry::loop_top; }
// end placeholder: handle_copy

// placeholder: export_annotations
void export_annotations(std::int16_t& label_count, std::int16_t& text_count) {
    label_count = 0;
    text_count = 0;
}
// end placeholder: export_annotations

// placeholder: draw_background_curve
void draw_background_curve(std::int32_t&, std::int32_t&, std::int16_t, std::int16_t, std::int32_t,
                           std::int32_t, std::int16_t, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, std::int16_t, std::span<const float>) {}
// end placeholder: draw_background_curve

// placeholder: search_peaks
// Until the peak search exists: no peaks are found.
void search_peaks(std::int16_t, std::int16_t, std::int16_t, std::int32_t, float, float, float) {
    peak_search_buffer.set_peak_count(0);
}
// end placeholder: search_peaks


// placeholder: evaluate_polynomial_background
// Until the background models are merged: the polynomial rounded with 0.4999.
std::int32_t evaluate_polynomial_background(std::int16_t channel, std::span<const float> coefficients,
                                            std::int16_t nc) {
    float sum = 0.0f, power = 1.0f;
    for (int i = 0; i < nc && i < static_cast<int>(coefficients.size()); ++i) {
        sum += coefficients[static_cast<std::size_t>(i)] * power;
        power *= static_cast<float>(channel);
    }
    return nc > 0 ? static_cast<std::int32_t>(sum + 0.4999f) : 0;
}
// end placeholder: evaluate_polynomial_background

// placeholder: evaluate_step_background
std::int32_t evaluate_step_background(std::int16_t, std::span<const float>) { return 0; }
// end placeholder: evaluate_step_background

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
