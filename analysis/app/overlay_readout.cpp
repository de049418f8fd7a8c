/*
 * Finds the overlay curve nearest to a click, highlights it and shows its counts and channel. The
 * click height is turned into counts and compared with each member at the channel under the click.
 * The choice is returned and also written to the loop state, and the work window ends up holding
 * the chosen curve's counts. It relies on the drawing parameters and highlight flags left by the
 * last display pass.
 */
#include "analysis/app/overlay_readout.hpp"

#include <algorithm>
#include <cstdlib>

#include "analysis/app/drawn_plot.hpp"
#include "analysis/app/overlay_curves.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "devlib/util/records.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr std::int16_t kHighlight = 13;

// Replaces the work window with this member's counts, so a caller that needs another spectrum
// there must load it again.
void draw_member(Records& records, int spectrum, std::int16_t low, std::int16_t high, int colour) {
    PlotView view = drawn_plot(records.loop);
    view.low = low;
    view.high = high;
    load_work_window(records.spectra, spectrum, low, high);
    draw_spectrum_curve(records, DrawingSurface(records.page), view, static_cast<std::int16_t>(colour));
}

// The other curve still highlighted, if any, gets its overlay colour back.
void restore_previous_highlight(Records& records, int chosen) {
    CommandLoopState& state = records.loop;
    const SlotDrawParams& p = state.slot_draw_params;
    int n = 1;
    for (int k = 1; k <= kSpectrumCount; ++k) {
        if (state.overlay_members[k] == 0 || k == state.current_spectrum) continue;
        // Counts the members as draw_overlay_curves does, before the highlight test, so that n
        // gives the curve the same colour it had.
        if (++n > state.overlay_count) break;
        if (k == chosen || state.curve_highlight[k] == 0) continue;
        std::int16_t low = p.window_low, high = p.window_high;
        map_window_between_spectra(records.spectra.calibration, state.current_spectrum, k, low, high);
        draw_member(records, k, low, high, overlay_curve_colour(n, records.display.spinners.value[spinner_colour]));
        state.curve_highlight[k] = 0;
        // One is enough: a read-out highlights at most one curve and takes back the one before.
        break;
    }
}

}  // namespace

// The numbers are written over blanks at offsets counted from the name's length l. The counts fill
// l + 19 to l + 27 and the channel l + 39 to l + 42, each with a blank before its word. The
// offsets hold only while the spectrum number is one digit, hence its last digit alone.
std::string overlay_readout_text(int spectrum, const std::string& name, std::int32_t counts, std::int32_t channel) {
    const std::size_t l = name.size();
    std::string text = "SPECTRUM NO " + std::to_string(spectrum % 10) + " : " + name +
                       ",            COUNTS,        CHAN";
    text.replace(l + 19, 9, rec::I(counts, 9));
    text.replace(l + 39, 4, rec::I(channel, 4));
    return text;
}

OverlayChoice read_out_overlay(Records& records, Services& services, int x, int y) {
    CommandLoopState& state = records.loop;
    const SlotDrawParams& p = state.slot_draw_params;
    std::int32_t yc = 0;
    map_pixel_to_counts(yc, y, p.counts_upper, p.counts_lower, p.y0, p.y1, state.scale_mode_in_use);
    state.selected_spectrum = state.current_spectrum;
    // 64 bits: twenty times a large upper limit, and three large counts, would overflow.
    std::int64_t tolerance = 20LL * p.counts_upper;
    // The answer when no member comes within the tolerance: the base spectrum at the clicked
    // channel, with counts shown as 0.
    OverlayChoice choice{state.current_spectrum, p.window_low, p.window_high, state.click_channel};
    std::int32_t best = 0;
    for (int k = 1; k <= kSpectrumCount; ++k) {
        // The base spectrum is not skipped here as it is in the drawing loops, so as a member it
        // competes with the others.
        if (state.overlay_members[k] == 0) continue;
        std::int16_t low = p.window_low, high = p.window_high;
        map_window_between_spectra(records.spectra.calibration, state.current_spectrum, k, low, high);
        std::int32_t c = map_pixel_to_channel(static_cast<std::int16_t>(x), p.x0, p.x1, high, low);
        // The mapped channel can fall outside the spectrum, and the counts are read at it
        // directly.
        c = std::clamp(c, 1, kChannelCount);
        const std::int64_t c0 = records.spectra.counts.at(k, c);
        // At either end of the spectrum the missing neighbour is replaced by the channel itself,
        // so the mean still has three terms: 6 in channel 1 and 9 in channel 2 give (6 + 6 + 9) /
        // 3 = 7.
        const std::int64_t cl = c > 1 ? records.spectra.counts.at(k, c - 1) : c0;
        const std::int64_t cr = c < kChannelCount ? records.spectra.counts.at(k, c + 1) : c0;
        const std::int64_t d = std::llabs((c0 + cl + cr) / 3 - yc);
        // A tie keeps the lower spectrum number: with yc = 100, means of 90 and 110 are both 10
        // away and the first stays.
        if (d < tolerance) {
            tolerance = d;
            choice = {k, low, high, c};
            // The read-out shows the channel's own counts, not the mean used for the comparison.
            best = static_cast<std::int32_t>(c0);
        }
    }
    state.selected_spectrum = choice.spectrum;
    // From here on the channel counts in the chosen spectrum, not in the base spectrum.
    state.click_channel = choice.channel;
    // The base curve is never highlighted, and a curve already highlighted is not drawn again.
    if (choice.spectrum != state.current_spectrum && state.curve_highlight[choice.spectrum] == 0) {
        draw_member(records, choice.spectrum, choice.low, choice.high, kHighlight);
        state.curve_highlight[choice.spectrum] = 1;
    }
    restore_previous_highlight(records, choice.spectrum);
    // The restore drew another curve's counts.
    load_work_window(records.spectra, choice.spectrum, choice.low, choice.high);

    records.spectra.current_name = records.spectra.names.name[choice.spectrum];
    const std::string text =
        overlay_readout_text(choice.spectrum, records.spectra.current_name.trimmed(), best, choice.channel);
    state.message_buffer.assign(text);
    services.show_message(state.message_buffer.view(), static_cast<std::int32_t>(text.size()));
    return choice;
}

}  // namespace app
