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

bool order_and_clip_limits(std::int32_t& lo, std::int32_t& hi, std::int16_t nch) {
    if (hi < lo) std::swap(lo, hi);
    if (lo < 1) lo = 1;
    if (hi > nch) hi = nch;
    return lo < hi;
}

std::optional<ChannelLimits> get_range_limits(rec::FixedText<4>& command, bool line_click, bool plot_click,
                                              std::int16_t& nspec, std::int16_t& click_mode, std::int32_t& slot,
                                              std::int32_t& spectrum, std::int32_t first_click) {
    // Kept from one call to the next, as the reader's button request.
    static std::int16_t button = 0;
    std::int32_t lo = first_click, hi = 0;
    const auto window = [&](std::int16_t nch) {
        return order_and_clip_limits(lo, hi, nch) ? std::optional(ChannelLimits{lo, hi}) : std::nullopt;
    };
    if (line_click) {
        float first = 0.0f, second = 0.0f;
        bool energies = false, fewer = true;
        std::int32_t position = 0;
        read_prompt_numbers(first, second, energies, fewer, position);
        set_mouse_position(screen_size.width / 2, screen_layout.h + 2);
        if (fewer || position < 0) return std::nullopt;
        const Calibration cal = calibration_of(spectrum);
        if (energies) {
            lo = convert_energy_to_channel(cal.a, cal.b, cal.c, first);
            hi = convert_energy_to_channel(cal.a, cal.b, cal.c, second);
        } else {
            lo = saturate_to_int32(first);
            hi = saturate_to_int32(second);
        }
        if (hi != lo) return window(cal.nch);
        plot_click = true;  // equal limits: wait for a click in a plot
    } else if (!plot_click) {
        show_message(" ", 1);
        return std::nullopt;
    }
    for (;;) {
        command.assign("EXP");
        std::int32_t channel = 0;
        bool in_plot = false, on_line = false;
        get_mouse_command(command, nspec, click_mode, slot, spectrum, channel, in_plot, on_line, button);
        if (!in_plot) return std::nullopt;
        hi = channel;
        if (hi != lo) break;
    }
    return window(spectrum_calibration.nch[spectrum]);
}

}  // namespace display
