// PFI (peak search, or peak labels on PF value M) and TXT (free texts).
#include "analysis/app/analysis_commands.hpp"
#include "analysis/app/peak_search_request.hpp"
#include "analysis/app/slot_spectrum.hpp"
#include "analysis/app/value_cells.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/state/records.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr std::int16_t kBlue = 1, kGreen = 2;
constexpr std::int16_t kPeakLabels = 6;

// The tool is called again while it hands back a positive count; the count
// then says how many records the kind holds.
void annotate_until_done(Records& records, Services& services, std::int16_t& count, std::int32_t& slot,
                         bool free_text, const ToolCalls& tools) {
    do {
        if (free_text) slot = -slot;
        tools.annotate_plot(records, services, count, slot);
    } while (count > 0);
    count = static_cast<std::int16_t>(-count);
}

LoopEntry end_of_annotation(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    state.command_code = CommandCode{};
    services.show_message(" ", 1);
    state.current_spectrum = app::spectrum_in_slot(records, state.current_slot, state.current_spectrum);
    return LoopEntry::read_next_command;
}

}  // namespace

LoopEntry handle_peak_find(Records& records, Services& services, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    if (records.display.spinners.value[spinner_pf] != kPeakLabels) return app::request_peak_search(records);
    paint_pf_cell(records, kGreen);
    paint_reset_cell(records, kGreen);
    annotate_until_done(records, services, state.peak_label_count, state.current_slot, false, tools);
    paint_pf_cell(records, kBlue);  // "!" stays green until RST
    return end_of_annotation(records, services);
}

LoopEntry handle_text(Records& records, Services& services, const ToolCalls& tools) {
    CommandLoopState& state = records.loop;
    highlight_command(records.fonts, records.display.layout, "TXT", kGreen);
    paint_reset_cell(records, kGreen);
    annotate_until_done(records, services, state.text_annotation_count, state.current_slot, true, tools);
    highlight_command(records.fonts, records.display.layout, "TXT", kBlue);
    return end_of_annotation(records, services);
}

}  // namespace app
