/*
 * Reads one click and spreads it over the loop state. The request is formed from mouse_button
 * before that field is overwritten with the new answer, which makes each answer the next request.
 */
#include "analysis/app/loop_click.hpp"

#include <variant>

namespace app {

display::Click read_loop_click(state::Records& records, display::Services& services) {
    state::CommandLoopState& state = records.loop;
    const display::ClickRequest request = display::click_request_of(state.mouse_button);
    display::ClickContext context{state.loaded_count, state.click_mode, state.current_slot};
    const display::Click click = services.read_click(request, context);
    // The reader works on a copy in the context, so a changed mode has to be brought back.
    state.click_mode = context.click_mode;
    state.click_in_plot = false;
    state.message_line_click = display::is_message_line_click(click, request);
    display::take_click_code(state.command_code, click);
    state.mouse_button = display::click_button(click, request);
    // A click that names no spectrum leaves the earlier selection; the channel below is kept in
    // the same way.
    if (const auto spectrum = display::click_spectrum(click)) state.selected_spectrum = *spectrum;
    if (const auto* point = std::get_if<display::PlotPoint>(&click)) {
        state.click_in_plot = true;
        state.current_slot = point->slot;
        if (point->channel) state.click_channel = *point->channel;
    }
    return click;
}

}  // namespace app
