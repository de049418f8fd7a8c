/*
 * Wraps the plot annotation, fitting, printing, help and line-identification routines in
 * std::function members, each preset with a lambda that passes its arguments straight on. A
 * default-constructed table thus runs the real routines, and assigning one member redirects that
 * call alone. The table holds no records or results of its own: these travel through the
 * parameters on each call.
 */
#pragma once
// The tools the command handlers call, as one table of callables. The program
// top makes one with the real tools and hands it to the command loop; a test
// hands a handler one whose entries record each call and answer as it needs.
#include <cstdint>
#include <functional>
#include <span>

#include "analysis/app/help_window.hpp"
#include "analysis/display/services.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/xray_lists.hpp"
#include "analysis/tools/output/annotation_tool.hpp"
#include "analysis/tools/output/print_menu.hpp"
#include "analysis/tools/peaks/energy_recalibration.hpp"
#include "analysis/tools/peaks/fit_command.hpp"

namespace app {

// The preset lambdas capture nothing, so a copy of the table shares no state with the one it came
// from. Calling an entry that was left empty throws std::bad_function_call, so a replacement has
// to be callable wherever a handler may reach it.
struct ToolCalls {
    // TXT and PFI
    std::function<void(state::Records&, display::Services&, std::int16_t& count, std::int32_t& slot)> annotate_plot =
        [](state::Records& records, display::Services& services, std::int16_t& count, std::int32_t& slot) {
            // count and slot are references, so what the tool writes there reaches the caller.
            output::annotate_plot(records, services, count, slot);
        };
    // FIT
    std::function<peaks::FitOutcome(state::Records&, display::Services&)> fit_peaks =
        [](state::Records& records, display::Services& services) { return peaks::fit_peaks(records, services); };
    // The spans view the caller's arrays and let the callee write their elements; n is a separate
    // reference that the types do not tie to the span lengths. a, b and c are references so that
    // the fit can hand its numbers back.
    std::function<void(display::Services&, std::int16_t& n, std::span<float> energies, std::span<float> channels,
                       float& a, float& b, float& c)>
        fit_energy_calibration = [](display::Services& services, std::int16_t& n, std::span<float> energies,
                                    std::span<float> channels, float& a, float& b, float& c) {
            peaks::fit_energy_calibration(services, n, energies, channels, a, b, c);
        };
    // Here a, b and c come by value, so unlike the fit above this call cannot change the caller's
    // numbers.
    std::function<void(state::Records&, display::Services&, std::int32_t spectrum, float a, float b, float c)>
        rewrite_spectrum_calibration = [](state::Records& records, display::Services& services, std::int32_t spectrum,
                                          float a, float b, float c) {
            peaks::rewrite_spectrum_calibration(records, services, spectrum, a, b, c);
        };
    // COP
    std::function<bool(state::Records&, display::Services&, rec::FixedText<12>& name, bool postscript_only)>
        run_print_menu = [](state::Records& records, display::Services& services, rec::FixedText<12>& name,
                            bool postscript_only) {
            return output::run_print_menu(records, services, name, postscript_only);
        };
    // HEL
    std::function<void(const state::Records&, display::Services&, std::int16_t topic)> show_help_window =
        [](const state::Records& records, display::Services& services, std::int16_t topic) {
            // The app:: is needed: inside the struct the bare name finds the member being
            // initialised, not the free function.
            app::show_help_window(records, services, topic);
        };
    std::function<void(state::LabelRecords&, const identify::XrayWindow&, float energy, std::int16_t button,
                       float reference_fwhm)>
        list_xray_lines_in_window = [](state::LabelRecords& labels, const identify::XrayWindow& window, float energy,
                                       std::int16_t button, float reference_fwhm) {
            identify::list_xray_lines_in_window(labels, window, energy, button, reference_fwhm);
        };
    std::function<bool(state::Records&, display::Services&, const identify::XrayWindow&, float reference_fwhm)>
        ask_element_lines =
            [](state::Records& records, display::Services& services, const identify::XrayWindow& window,
               float reference_fwhm) { return identify::ask_element_lines(records, services, window, reference_fwhm); };
    std::function<void(const state::Records&, display::Services&, const display::DrawingSurface&,
                       const display::PlotView&, bool xray)>
        label_lines_and_identify = [](const state::Records& records, display::Services& services,
                                      const display::DrawingSurface& surface, const display::PlotView& view,
                                      bool xray) {
            identify::label_lines_and_identify(records, services, surface, view, xray);
        };
};

}  // namespace app
