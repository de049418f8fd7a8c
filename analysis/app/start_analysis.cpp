/*
 * Returns the display and command-loop state to a single full-range plot of spectrum 1. A first
 * loop opens a report for each loaded spectrum and may lower the reference FWHM; fixed start
 * values follow, and the screen is blanked last. Several arrays are filled as a whole and then
 * given their entry for slot 1, so the order of those lines matters.
 */
#include "analysis/display/drawing_surface.hpp"
#include "analysis/app/program.hpp"
#include "analysis/files/peak_reports.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace files;

namespace app {

// Runs after every START ANALYSIS choice (again after NEW): the spectra,
// the reference FWHM (but for its low-energy default), the FWHM flags, the peak
// shape and the background coefficients survive it.
void start_analysis(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    for (int k = 1; k <= state.loaded_count && k <= kSpectrumCount; ++k) {
        // One such spectrum is enough to set the single FWHM shared by all: 1024 channels with b =
        // 0.1 give 102.4, which is below 200, while 4096 with 0.5 give 2048 and leave it alone.
        if (static_cast<float>(records.spectra.calibration.nch[k]) * records.spectra.calibration.b[k] < 200.0f) {
            records.fit.reference_fwhm = 0.2f;
        }
        open_peak_report(records.spectra, records.reports, static_cast<std::int16_t>(k));
        // Entry 1 gets its real value further down, so that assignment has to stay after this
        // loop.
        display.views.saved_high[k] = 0;
    }
    state.report_count = state.loaded_count;

    state.overlay_mode = false;
    state.multi_display = false;
    state.click_in_plot = false;
    // With the mirror stopped, hand_off_drawn_copy finds no copy to finish after the next pass.
    display::DrawingSurface(records.page).stop_mirror();
    display.greek_axis_titles = false;
    state.pf_cell_lit = false;
    state.help_shown = false;
    state.peak_search_keep = false;

    state.peak_search_request.fill(false);
    state.slot_curve_colours.fill(11);
    state.overlay_base_colour = 11;
    state.keep_message = 0;

    state.current_slot = 1;
    state.selected_spectrum = 1;
    state.current_spectrum = 1;
    display.list.count = 1;
    state.overlay_count = 1;
    display.counts_title_x = -50;

    for (int i = 1; i <= kSlotCount; ++i) {
        display.views.scale_mode[i] = 1;
        display.views.zoom_exponent[i] = 0;
        state.slot_expansion_choice[i] = 1;
    }
    display.spinners.value.fill(1);
    // These three cells differ by design from the general fill and must be set after it.
    display.spinners.value[spinner_pf] = 5;
    display.spinners.value[spinner_colour] = 11;
    display.spinners.value[spinner_fit] = 1;

    state.background_set.count.fill(0);
    state.background_set.window_low.fill(0);
    state.background_set.window_high.fill(0);
    state.overlay_members.fill(0);

    display.list.spectrum[1] = 1;
    state.overlay_members[1] = 1;
    display.windows.low[1] = 1;
    // The window spans the whole of spectrum 1, for example 1 to 1024 when nch is 1024, and the
    // saved view below gets the same range.
    display.windows.high[1] = records.spectra.calibration.nch[1];
    display.views.saved_low[1] = 1;
    display.views.saved_high[1] = records.spectra.calibration.nch[1];

    state.peak_label_count = 0;
    state.text_annotation_count = 0;
    records.background.max_order = 5;

    platform::set_colour(0);
    platform::rectangle(platform::Fill::solid, 0, 0, 639, 479);
}

}  // namespace app
