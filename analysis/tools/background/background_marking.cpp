// The points of one spectrum of a BGR command.
#include <algorithm>

#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/background/background_run.hpp"
#include "platform/session.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace background::bgr {

namespace {

constexpr std::string_view kMarkPrompt = "MARK UP TO 20 POINTS AND CLICK [BGR]";

// Appends to both 0-based arrays and the 16-bit channel list. The count is not checked against the
// array size here, so callers must stop at kMaxBackgroundPoints. Repeated channels are not
// filtered either.
void add_point(Run& run, Points& points, std::int32_t channel) {
    // A plot click without a channel arrives as 0 and is marked at channel 1.
    channel = std::clamp(channel, 1, kChannelCount);
    // Carried channels may lie outside the window held in the work spectrum.
    const float y = static_cast<float>(std::max(run.records.spectra.counts.at(run.spectrum, channel), 0));
    const auto i = static_cast<std::size_t>(points.count);
    points.x[i] = static_cast<float>(channel);
    points.y[i] = y;
    points.sum += y;
    points.channels.channel[i] = static_cast<std::int16_t>(channel);
    ++points.count;
    points.channels.count = points.count;
    // The template is 1-based, hence its index is the count already raised. It keeps the clamped
    // channel, so later spectra start from what was really marked.
    if (run.first && run.apply_to_all) {
        run.template_points.channel[points.count] = channel;
        run.template_points.count = points.count;
    }
    points.previous = channel;
    points.cancel_allowed = true;
}

// One step of undo: the flag cleared here is set again only by add_point, so a second CANCEL in a
// row does nothing. Three points and two cancels leave two points.
void cancel_point(Run& run, Points& points) {
    if (!points.cancel_allowed || points.count == 0) return;
    --points.count;
    const auto i = static_cast<std::size_t>(points.count);
    points.sum -= points.y[i];
    points.channels.count = points.count;
    if (run.first && run.apply_to_all) run.template_points.count = points.count;
    // Going back to the point before lets the cancelled channel be clicked again at once; -1
    // matches no channel of a spectrum.
    points.previous = points.count > 0 ? static_cast<std::int32_t>(points.x[i - 1]) : -1;
    points.cancel_allowed = false;
}

// Maps a template channel (1-based index) from the first spectrum to this one by their
// calibrations: channel 500 at 1.5 keV a channel becomes 250 at 3 keV. A result off the spectrum
// is replaced by the caller's choice.
std::int32_t carried_channel(const Run& run, int template_index, std::int32_t outside) {
    std::int32_t channel = run.template_points.channel[template_index];
    map_channel_between_spectra(run.records.spectra.calibration, channel, run.spectrum, run.first_spectrum);
    if (channel < 1 || channel > nch_of(run, run.spectrum)) channel = outside;
    return channel;
}

// The file's channels inside the window, from the n-th such one on (0-based).
void add_file_points(Run& run, Points& points, int skip) {
    int inside = 0;
    for (const std::int16_t channel : run.file.used()) {
        if (channel < run.low || channel > run.high) continue;
        // With skip 1 and channels 120, 300 and 600 inside the window, only 300 and 600 are added.
        if (inside++ < skip) continue;
        if (points.count >= run.file.count) break;
        add_point(run, points, channel);
    }
}

// Clicked points until BGR, the twentieth point, or a click that ends the command.
Outcome mark_by_hand(Run& run, Points& points) {
    while (points.count < kMaxBackgroundPoints) {
        // The flag belongs to the run, so the prompt is not repeated for the next spectrum while
        // it stays set.
        if (!run.hand_prompt_shown) {
            run.services.show_message(kMarkPrompt, static_cast<std::int32_t>(kMarkPrompt.size()));
            show_right_button(run.records.fonts, run.records.display.layout, kCancelButton);
            run.hand_prompt_shown = true;
        }
        show_value_box(run.records.fonts, run.records.display.layout, points.count + 1);
        const display::Click click = read_click(run, ClickRequest::message_button);
        if (platform::quit_requested()) return Outcome::end_command;
        // Must come before the general message line test below, which would swallow CANCEL.
        if (is_message_line_click(click, ClickRequest::message_button)) {
            cancel_point(run, points);
            continue;
        }
        if (const auto channel = plot_channel(click)) {
            // Only an immediate repeat of the last channel is dropped; an earlier one can be
            // marked twice.
            if (*channel != points.previous) add_point(run, points, *channel);
            continue;
        }
        // The number of points is not checked here, so the fit may receive few or none.
        if (is_bar_command(click, "BGR")) return Outcome::fit;
        // The message line beside CANCEL gives no command: the marking goes on.
        if (std::holds_alternative<MessageLineClick>(click)) continue;
        // Any other command ends it all with the kept background unchanged.
        return Outcome::end_command;
    }
    return Outcome::fit;
}

}  // namespace

Outcome mark_points(Run& run, Points& points, Source source, std::int32_t first_click) {
    points = Points{};
    // Otherwise a first spectrum that yields no points would leave an earlier command's channels
    // to be carried over. The template sources must therefore not be used for the first spectrum
    // of an all-spectra run.
    if (run.first && run.apply_to_all) run.template_points.count = 0;
    switch (source) {
        case Source::hand:
            add_point(run, points, first_click);
            return mark_by_hand(run, points);
        case Source::file:
            add_file_points(run, points, 0);
            return Outcome::fit;
        case Source::template_all:
            // A first point that falls outside goes to channel 1, later ones to the last channel.
            for (int i = 1; i <= run.template_points.count && i <= kMaxBackgroundPoints; ++i)
                add_point(run, points, carried_channel(run, i, i == 1 ? 1 : nch_of(run, run.spectrum)));
            return Outcome::fit;
        case Source::template_then_hand:
            if (run.template_points.count >= 1) add_point(run, points, carried_channel(run, 1, 1));
            return mark_by_hand(run, points);
        case Source::template_then_file:
            if (run.template_points.count >= 1) add_point(run, points, carried_channel(run, 1, 1));
            add_file_points(run, points, 1);
            return Outcome::fit;
    }
    return Outcome::end_command;
}

// The click mode goes in and comes back through the context, so each read continues from the mode
// the last one left.
display::Click read_click(Run& run, ClickRequest request) {
    ClickContext context{run.loaded_count, run.click_mode, run.current_slot};
    const display::Click click = run.services.read_click(request, context);
    run.click_mode = context.click_mode;
    if (const auto* point = std::get_if<PlotPoint>(&click)) run.current_slot = point->slot;
    return click;
}

std::optional<std::int32_t> plot_channel(const display::Click& click) {
    const auto* point = std::get_if<PlotPoint>(&click);
    if (point == nullptr) return std::nullopt;
    return point->channel.value_or(0);
}

// At least 1, which keeps the last channel a valid fallback when the calibration holds 0.
std::int16_t nch_of(const Run& run, int spectrum) {
    return std::max<std::int16_t>(run.records.spectra.calibration.nch[spectrum], 1);
}

}  // namespace background::bgr
