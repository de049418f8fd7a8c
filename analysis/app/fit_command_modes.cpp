// FIT by its value cell: DEF and AUT run the fit tool, FWH asks for a new
// reference FWHM, CLB collects up to three calibration points for a new
// energy calibration, APA and API search and identify peaks in full windows.
#include <array>
#include <string>

#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/drawn_plot.hpp"
#include "analysis/app/fwhm_prompt.hpp"
#include "analysis/app/peak_search_request.hpp"
#include "analysis/app/slot_spectrum.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/number_entry.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fit_command.hpp"
#include "analysis/tools/peaks/fwhm_peak_fit.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr int kBlue = 1, kGreen = 2, kRed = 4;
enum FitMode : std::int16_t { fit_manual = 1, fit_auto = 2, fit_fwhm = 3, fit_calibrate = 4, fit_apa = 5, fit_api = 6 };

// The stored value and the painted cell change together; otherwise the cell would read DEF while
// the next FIT still ran the old mode.
void paint_fit_value_default(Records& records) {
    records.display.spinners.value[spinner_fit] = fit_manual;
    highlight_value_cell(records.fonts, records.display.layout, spinner_fit, "DEF", kRed);
}

LoopEntry redefine_fwhm(Records& records, Services& services) {
    FitSettings& fit = records.fit;
    const std::string prompt = app::fwhm_prompt_text(fit.reference_fwhm, fit.fwhm_flags);
    services.show(prompt);
    // Holds references to the caller's records and services, and lets a peak clicked during the
    // prompt be fitted in place of typing a width.
    const auto fit_clicked_peak = [&records, &services](const PlotPeakClick& click) {
        peaks::fit_clicked_peak(records, services, click);
    };
    read_prompt_numbers(records.fonts, records.display, {26, true, fit.reference_fwhm, fit_clicked_peak}, fit);
    services.show_message(" ", 1);
    paint_fit_value_default(records);
    return LoopEntry::read_next_command;
}

// Redraws the plot described by slot_draw_params after a fit has asked for it. The work window is
// loaded first, so the curve is drawn from the counts of the window now in force.
void redraw_changed_window(Records& records) {
    const CommandLoopState& state = records.loop;
    const SlotDrawParams& p = state.slot_draw_params;
    const int spectrum = app::spectrum_in_slot(records, p.slot, p.spectrum);
    load_work_window(records.spectra, spectrum, p.window_low, p.window_high);
    const PlotView view = drawn_plot(state);
    const DrawingSurface surface(records.page);
    draw_plot_frame(records.fonts, surface, records.display, view);
    // Slots count from 1; a slot number outside the table gets colour 0 instead of an index out of
    // range.
    const std::int16_t colour = p.slot >= 1 && p.slot <= kSlotCount ? state.slot_curve_colours[p.slot] : 0;
    draw_spectrum_curve(records, surface, view, colour);
}

// Up to three peaks fitted one at a time, each given its energy; a peak not
// fitted or an energy of 0 (also a cancelled entry) ends the collection.
void collect_calibration_points(Records& records, Services& services, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    // handle_fit tests this flag after the collection, so a value left by an earlier fit must not
    // reach it.
    state.apply_to_all = false;
    std::array<float, 3> energies{}, channels{};
    std::int16_t points = 0;
    static constexpr std::array<std::string_view, 3> kOrdinals = {"FIRST ", "SECOND", "THIRD "};
    for (int i = 1; i <= 3; ++i) {
        // The fitted position comes back through records.calibration_peak_channel, not through the
        // outcome, which only tells whether the slot needs redrawing.
        const peaks::FitOutcome outcome = tools.fit_peaks(records, services);
        channels[i - 1] = records.calibration_peak_channel;
        if (records.calibration_peak_channel <= 0.0f) break;
        std::string prompt = "ENTER ENERGY OF FIRST  POINT: ";
        // The ordinals are padded to six characters to fill the field at offset 16 exactly. The
        // second prompt reads "ENTER ENERGY OF SECOND POINT: " and keeps the length of 30 given to
        // the number entry below.
        prompt.replace(16, 6, kOrdinals[i - 1]);
        services.show(prompt);
        const float energy = read_prompt_numbers(records.fonts, records.display, {30}, records.fit).first;
        // Leaves before the energy is stored and counted, so points covers complete pairs only. If
        // the third energy is cancelled, channels[2] is already set but points stays 2, and the
        // spans below end before it.
        if (energy == 0.0f) break;
        energies[i - 1] = energy;
        ++points;
        if (outcome.redraw_slot) redraw_changed_window(records);
    }
    // With fewer than two pairs the spectrum keeps its calibration.
    if (points < 2) return;
    const int spectrum = app::spectrum_in_slot(records, state.current_slot, state.current_spectrum);
    // Working copies: the stored calibration stays as it is until rewrite_spectrum_calibration is
    // called with the new values.
    float a = records.spectra.calibration.a[spectrum], b = records.spectra.calibration.b[spectrum];
    float c = records.spectra.calibration.c[spectrum];
    tools.fit_energy_calibration(services, points, std::span<float>(energies.data(), static_cast<std::size_t>(points)),
                                 std::span<float>(channels.data(), static_cast<std::size_t>(points)), a, b, c);
    if (points >= 2) tools.rewrite_spectrum_calibration(records, services, spectrum, a, b, c);
}

}  // namespace

// FWH and the two search modes return before the FIT cell is painted, and an unknown value goes
// straight back to the loop top. The other modes paint the cell green while the tool runs and blue
// afterwards. They leave with RFR as the command code and dispatch_again, so the code must be set
// before the return.
LoopEntry handle_fit(Records& records, Services& services, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    const std::int16_t mode = records.display.spinners.value[spinner_fit];
    if (mode == fit_fwhm) return redefine_fwhm(records, services);
    if (mode == fit_apa || mode == fit_api) return app::request_peak_search(records);
    if (mode != fit_manual && mode != fit_auto && mode != fit_calibrate) return LoopEntry::loop_top;

    highlight_command(records.fonts, records.display.layout, "FIT", kGreen);
    // Taken before the tool runs, because a fit applied to all slots has to return to the slot it
    // started from.
    const std::int32_t remembered_slot = state.current_slot;
    if (mode == fit_calibrate) {
        collect_calibration_points(records, services, tools);
        paint_fit_value_default(records);
    } else {
        tools.fit_peaks(records, services);
    }
    highlight_command(records.fonts, records.display.layout, "FIT", kBlue);
    if (state.apply_to_all) {
        state.current_slot = remembered_slot;
        state.current_spectrum = app::spectrum_in_slot(records, remembered_slot, state.current_spectrum);
    } else {
        // Without apply_to_all the slot stays as the tool left it, and the spectrum is the one
        // shown in the spectrum cell.
        state.current_spectrum = records.display.spinners.value[spinner_spectrum];
    }
    services.show_message(" ", 1);
    state.command_code.assign("RFR");
    return LoopEntry::dispatch_again;
}

}  // namespace app
