// HEL: help on a command cell, X-ray lines over a plot (a click in it, or a
// chosen element after a click on the message line), and the overlay read-out.
#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/drawn_plot.hpp"
#include "analysis/app/overlay_readout.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/app/loop_click.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"

using namespace state;
using namespace display;
using namespace identify;

namespace app {

namespace {

constexpr int kBlue = 1, kGreen = 2;
// Values of mouse_button, which carries the request into read_loop_click and the answer out of it.
// Answers from 11 up choose a help topic: 11 is topic 1, 14 is topic 4.
constexpr std::int16_t kHelpRequest = 10, kHelpTickRequest = 20, kFirstTopicAnswer = 11;
constexpr float kXrayFwhmLimit = 3.0f;   // keV: wider peaks are not X-ray work
constexpr float kXrayEnergyLimit = 124.0f;

// The plot the X-ray lines go over: its window, frame, limits and calibration.
struct XrayPlot {
    std::int16_t low = 0, high = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Used for a click in the plot only; without one the energy is taken at the high end of the
    // window.
    std::int32_t channel = 0;
};

// Fills slot_draw_params for the clicked slot. The pass may have drawn another slot last, and
// drawn_plot takes the frame and counts limits of the labels from these parameters.
XrayPlot prepare_single_plot(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    // The click left its spectrum in selected_spectrum; it becomes the current one before anything
    // is loaded.
    state.current_spectrum = state.selected_spectrum;
    const int slot = state.current_slot;
    const int spectrum = state.current_spectrum;
    SlotDrawParams& p = state.slot_draw_params;
    p.slot = static_cast<std::int16_t>(slot);
    p.spectrum = static_cast<std::int16_t>(spectrum);
    p.window_low = display.windows.low[slot];
    p.window_high = display.windows.high[slot];
    load_work_window(records.spectra, spectrum, p.window_low, p.window_high);
    records.spectra.current_name = records.spectra.names.name[spectrum];
    state.scale_mode_in_use = display.views.scale_mode[slot];
    compute_y_limits(records, state.scale_mode_in_use, p.counts_lower, p.counts_upper, p.window_low, p.window_high,
                     slot);
    p.x0 = display.frames.x0[slot];
    p.x1 = display.frames.x1[slot];
    p.y0 = display.frames.y0[slot];
    p.y1 = display.frames.y1[slot];
    const Calibration cal = calibration_of(records.spectra.calibration, spectrum);
    p.a = cal.a;
    p.b = cal.b;
    p.c = cal.c;
    return {p.window_low, p.window_high, cal.a, cal.b, cal.c, state.click_channel};
}

// Leaves slot_draw_params alone: the curves of an overlay share one frame and one set of counts
// limits, and only the window and calibration belong to the chosen curve.
XrayPlot prepare_overlay_plot(Records& records, const app::OverlayChoice& choice) {
    load_work_window(records.spectra, choice.spectrum, choice.low, choice.high);
    const Calibration cal = calibration_of(records.spectra.calibration, choice.spectrum);
    return {choice.low, choice.high, cal.a, cal.b, cal.c, choice.channel};
}

void draw_xray_labels(Records& records, Services& services, XrayPlot& plot, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    state.xray_label_request = true;
    PlotView view = app::drawn_plot(state);
    // For an overlay member these differ from the base spectrum's values in drawn_plot; with the
    // base values the lines would be placed by the wrong calibration.
    view.low = plot.low;
    view.high = plot.high;
    view.calibration = {plot.a, plot.b, plot.c};
    tools.label_lines_and_identify(records, services, DrawingSurface(records.page), view, state.xray_label_request);
}

void show_xray_lines(Records& records, Services& services, XrayPlot plot, bool plot_click, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    LabelRecords& labels = records.labels;
    const FitSettings& fit = records.fit;
    // Cleared first, so that a return without labels leaves no request standing from an earlier
    // click.
    state.xray_label_request = false;
    // Without a plot click the high end of the window stands in for the clicked channel. With a =
    // 0, b = 0.5 and c = 0, a window ending at channel 200 gives 100 and goes on, while one ending
    // at 300 gives 150 and returns.
    const float channel = static_cast<float>(plot_click ? plot.channel : plot.high);
    float energy = plot.a + plot.b * channel + plot.c * channel * channel;
    if (energy > kXrayEnergyLimit) return;
    if (plot_click) {
        tools.list_xray_lines_in_window(labels, {plot.low, plot.high, plot.a, plot.b, plot.c}, energy,
                                        state.help_click_button, fit.reference_fwhm);
        draw_xray_labels(records, services, plot, tools);
        return;
    }
    // Nothing is drawn unless the element entry reports success.
    if (tools.ask_element_lines(records, services, {plot.low, plot.high, plot.a, plot.b, plot.c},
                                fit.reference_fwhm))
        draw_xray_labels(records, services, plot, tools);
}

// Reads one click and follows it: an overlay click gives the read-out first, a topic answer opens
// the help window and ends, and what remains may lead to X-ray lines.
void run_help_click(Records& records, Services& services, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    const LabelRecords& labels = records.labels;
    const FitSettings& fit = records.fit;
    // Must be set before the click is read, since read_loop_click turns it into the request and
    // then overwrites it with the answer.
    state.mouse_button = labels.xrf_data_bank_loaded ? kHelpTickRequest : kHelpRequest;
    highlight_command(records.fonts, records.display.layout, "HEL", kGreen);
    state.click_mode = 0;
    app::read_loop_click(records, services);
    // A click on the message line asks for an element, which needs the X-ray data bank.
    if (state.message_line_click && !labels.xrf_data_bank_loaded) return;

    app::OverlayChoice choice;
    const bool overlay_click = state.click_in_plot && state.overlay_mode;
    if (overlay_click) {
        std::int32_t x = 0, y = 0;
        // The overlay read-out needs the height of the click to tell the curves apart, and the
        // loop state keeps only its channel.
        get_mouse_state(x, y);
        choice = app::read_out_overlay(records, services, x, y);
    } else if (state.mouse_button >= kFirstTopicAnswer) {
        tools.show_help_window(records, services, static_cast<std::int16_t>(state.mouse_button - 10));
        state.help_shown = true;
        return;
    }
    if (!state.click_in_plot && !state.message_line_click) return;
    // Comes after the overlay read-out, which therefore works without the data bank and with wide
    // peaks too.
    if (!labels.xrf_data_bank_loaded || fit.reference_fwhm >= kXrayFwhmLimit) return;
    const XrayPlot plot = overlay_click ? prepare_overlay_plot(records, choice) : prepare_single_plot(records);
    show_xray_lines(records, services, plot, state.click_in_plot, tools);
}

}  // namespace

// The cell is painted back here, so every early return of run_help_click passes through it. The
// message is kept because the read-out or help text just shown would otherwise be lost.
LoopEntry handle_help(Records& records, Services& services, const ToolCalls& tools) {
    run_help_click(records, services, tools);
    highlight_command(records.fonts, records.display.layout, "HEL", kBlue);
    return LoopEntry::loop_top_keep_message;
}

}  // namespace app
