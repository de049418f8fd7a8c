// Two range limits from the user: typed on the message line or clicked.
#include <algorithm>
#include <utility>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/number_entry.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"

using namespace state;

namespace display {

// Swapping comes first, since each limit is then clipped at one end only. With 512 channels, 900
// and -5 become 1 and 512; 600 and 700 become 600 and 512 and are refused, as is a single channel.
// The arguments stay changed even when the result is false.
bool order_and_clip_limits(std::int32_t& lo, std::int32_t& hi, std::int16_t nch) {
    if (hi < lo) std::swap(lo, hi);
    if (lo < 1) lo = 1;
    if (hi > nch) hi = nch;
    return lo < hi;
}

// An empty result means the user gave up or the window was unusable. spectrum is both input and
// output: a click that names another spectrum changes it, even if no limits come back.
std::optional<ChannelLimits> get_range_limits(Records& records, RangeStart start, ClickContext& context,
                                              std::int32_t& spectrum) {
    const bool line_click = start.line_click;
    bool plot_click = start.plot_click;
    std::int32_t lo = start.first_channel, hi = 0;
    // Captures lo and hi by reference, so it works on their values at the time of the call.
    const auto window = [&](std::int16_t nch) {
        return order_and_clip_limits(lo, hi, nch) ? std::optional(ChannelLimits{lo, hi}) : std::nullopt;
    };
    if (line_click) {
        const PromptNumbers typed = read_prompt_numbers(records.fonts, records.display, {}, records.fit);
        set_mouse_position(screen_size.width / 2, records.display.layout.h + 2);
        if (typed.fewer || typed.end == PromptNumbers::End::escaped) return std::nullopt;
        const Calibration cal = calibration_of(records.spectra.calibration, spectrum);
        if (typed.energies) {
            lo = convert_energy_to_channel(cal.a, cal.b, cal.c, typed.first);
            hi = convert_energy_to_channel(cal.a, cal.b, cal.c, typed.second);
        } else {
            // Typed channels lose their fraction: 100.7 becomes 100.
            lo = saturate_to_int32(typed.first);
            hi = saturate_to_int32(typed.second);
        }
        if (hi != lo) return window(cal.nch);
        plot_click = true;  // equal limits: wait for a click in a plot
    } else if (!plot_click) {
        show_message(records.fonts, records.display.layout, " ", 1);
        return std::nullopt;
    }
    for (;;) {
        const Click click = read_click(records, ClickRequest::normal, context);
        if (const auto named = click_spectrum(click)) spectrum = *named;
        const auto* point = std::get_if<PlotPoint>(&click);
        if (point == nullptr) return std::nullopt;
        context.slot = point->slot;
        // A click without a channel counts as 0, which clipping raises to 1: first limit 200 then
        // gives 1 to 200.
        hi = point->channel.value_or(0);
        if (hi != lo) break;
    }
    // Read after the loop because a click may have changed the spectrum.
    return window(records.spectra.calibration.nch[spectrum]);
}

}  // namespace display
