// BGR and IP: the background and integration tools over the current plot, or
// over all spectra; both end alike.
#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/slot_spectrum.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/background/background_definition.hpp"
#include "analysis/tools/integration/peak_integration.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr int kGreen = 2, kBlue = 1, kRightButton = 2;

// Without apply_to_all the slot and spectrum stay as the tool left them. After a run over all
// spectra the slot remembered before the tool started is put back first, because the spectrum is
// looked up from it.
LoopEntry end_of_region_command(Records& records, std::int32_t remembered_slot) {
    CommandLoopState& state = records.loop;
    if (!state.apply_to_all) return LoopEntry::loop_top;
    state.current_slot = remembered_slot;
    state.current_spectrum = app::spectrum_in_slot(records, remembered_slot, state.current_spectrum);
    // The spinner must follow the restored spectrum, since run_pre_pass reads its selector from
    // this cell on the next command.
    records.display.spinners.value[spinner_spectrum] = static_cast<std::int16_t>(state.current_spectrum);
    // A single plot is drawn again in full; with several on display the loop goes on without a
    // redraw.
    return records.display.list.count == 1 ? LoopEntry::replot_all : LoopEntry::loop_top;
}

}  // namespace

LoopEntry handle_background(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    highlight_command(records.fonts, records.display.layout, "BGR", kGreen);
    // Taken before the tool runs, because the tool gets the records writable and may leave another
    // slot current.
    const std::int32_t remembered_slot = state.current_slot;
    background::define_background(records, services);
    highlight_command(records.fonts, records.display.layout, "BGR", kBlue);
    services.show_message(" ", 1);
    return end_of_region_command(records, remembered_slot);
}

LoopEntry handle_integrate(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    highlight_command(records.fonts, records.display.layout, "IP", kGreen);
    // Also with one spectrum loaded, where the pre-pass leaves the flag alone.
    if (state.mouse_button == kRightButton) state.apply_to_all = true;
    const std::int32_t remembered_slot = state.current_slot;
    // Cleared before the integration starts, so the tool runs with an empty command code;
    // mouse_button has already been tested above.
    state.command_code = CommandCode{};
    integration::integrate_region(records, services);
    highlight_command(records.fonts, records.display.layout, "IP", kBlue);
    return end_of_region_command(records, remembered_slot);
}

}  // namespace app
