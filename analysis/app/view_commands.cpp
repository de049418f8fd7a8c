/*
 * Turns view commands into changes of the shared Records (which spectra are shown, in which slots,
 * over which channels and at what Y scale) and returns a LoopEntry that tells the command loop
 * where to go on. Spectra are not plotted here: a handler that returns replot_in_scope sets
 * redraw_scope first, since that is how the extent of the redraw is passed on. Two layouts share
 * the state: an overlay in slot 1, described by overlay_members and overlay_count, and
 * side-by-side slots, described by display.list. Channel windows are inclusive and count from 1.
 */
#include "analysis/app/view_commands.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/app/start_screen.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/number_entry.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/state/records.hpp"
#include "analysis/state/slot_records.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/util/shellfile.hpp"

using namespace state;
using namespace display;

namespace app {

namespace {

constexpr int kRightButton = 2;

bool side_by_side(const Records& records) { return records.loop.multi_display && records.display.list.count > 1; }

// The windows are stored as 16-bit numbers, so callers work in 32 bits and bring the limits into
// the spectrum's range before they come here.
void set_window(Records& records, int slot, std::int32_t low, std::int32_t high) {
    auto& display = records.display;
    display.windows.low[slot] = static_cast<std::int16_t>(low);
    display.windows.high[slot] = static_cast<std::int16_t>(high);
}

// Flags and count have to change together, because handle_remove decides from the count alone
// whether an overlay is left. spectrum is used as an index unchecked.
void only_member(CommandLoopState& state, int spectrum) {
    state.overlay_members.fill(0);
    state.overlay_members[spectrum] = 1;
    state.overlay_count = 1;
}

// Paints a number given by the caller and leaves selector_cell_text alone, so a spectrum just
// clicked can be shown before it becomes the current one; refresh_value_cells later paints the
// current one again.
void paint_selector_digit(const Records& records, int spectrum) {
    const std::string text = " " + std::to_string(spectrum) + " ";
    highlight_value_cell(records.fonts, records.display.layout, spinner_spectrum, text, 4);
}

// The redraw after a window change: all slots with it carried along, or the current one.
LoopEntry after_window_change(Records& records, int slot) {
    CommandLoopState& state = records.loop;
    if (state.apply_to_all) {
        propagate_window(records, slot);
        return LoopEntry::replot_all;
    }
    // Scope 1 confines the redraw to the current slot; elsewhere here 0 stands for all slots and 2
    // for a slot added beside frames that stay.
    state.redraw_scope = 1;
    return LoopEntry::replot_in_scope;
}

// The overlay's highest common channel in spectrum s: the channel, in s, of
// the lowest last-channel energy of the members.
std::int32_t overlay_top_channel(const Records& records, int spectrum) {
    const Calibration target = calibration_of(records.spectra.calibration, spectrum);
    // The comparison runs in energy because the same channel number can mean different energies in
    // two spectra. Starting from the target's own end keeps the result within it: with ends at
    // energies 2000 for the target and 1500 for a member, the answer is the target's channel at
    // 1500.
    double lowest_top = channel_energy(target, target.nch);
    for (int k = 1; k <= kSpectrumCount; ++k) {
        if (records.loop.overlay_members[k] == 0) continue;
        const Calibration member = calibration_of(records.spectra.calibration, k);
        lowest_top = std::min(lowest_top, channel_energy(member, member.nch));
    }
    return convert_energy_to_channel(target.a, target.b, target.c, lowest_top);
}

void add_one_slot(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    // With all slots in use the count stays put, and the new spectrum takes over the last slot.
    if (display.list.count < kSlotCount) ++display.list.count;
    const int slot = display.list.count;
    if (slot == 4 || slot == 6) {
        state.redraw_scope = 2;  // the other frames stay where they are
    } else {
        // For the other counts the whole band is cleared and all slots are redrawn, so no old
        // frame is left between the new ones.
        state.redraw_scope = 0;
        clear_plot_band(records.display.layout);
    }
    const int spectrum = state.selected_spectrum;
    // The new slot starts on the spectrum's full range, 1 to its last channel; handle_add then
    // calls propagate_window from slot 1.
    carry_into_slot(Slot(records, slot),
                    {static_cast<std::int16_t>(spectrum), 1, records.spectra.calibration.nch[spectrum], false},
                    SlotCarry::add);
}

// Asks for the limits with the mouse or the keyboard in two steps: a first click picks the slot or
// the message line, then get_range_limits completes the pair. click_mode goes 2, 3 and back to 0
// along the way, and the EXP button is lit until both steps are done.
LoopEntry expand_by_limits(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    highlight_command(records.fonts, records.display.layout, "EXP", 2);
    services.show_message("DEFINE EXPANSION LIMITS", 23);
    state.click_mode = 2;
    state.mouse_button = 6;
    show_right_button(records.fonts, records.display.layout, 3);
    ClickContext context{state.loaded_count, state.click_mode, state.current_slot};
    const Click click = services.read_click(ClickRequest::message_line, context);
    state.mouse_button = click_button(click, ClickRequest::message_line);
    if (const auto spectrum = click_spectrum(click)) state.selected_spectrum = *spectrum;
    const auto* point = std::get_if<PlotPoint>(&click);
    if (point != nullptr) state.current_slot = point->slot;
    const bool on_line = is_message_line_click(click, ClickRequest::message_line);
    state.click_mode = 3;
    // A click on the message line names no slot, so with all slots chosen the first one stands for
    // them and its window is the one carried along.
    if (on_line && state.apply_to_all) {
        state.current_slot = 1;
        state.selected_spectrum = display.list.spectrum[1];
    }
    paint_selector_digit(records, state.selected_spectrum);
    // Button 5 on the message line only asks for the present limits, so no range is read and the
    // window stays as it is.
    const bool info = on_line && state.mouse_button == 5;
    std::optional<ChannelLimits> limits;
    if (!info) {
        // The context holds copies of the state, so it is built again now that click_mode and
        // perhaps the slot have changed.
        context = {state.loaded_count, state.click_mode, state.current_slot};
        const RangeStart start{on_line, point != nullptr, point != nullptr ? point->channel.value_or(0) : 0};
        limits = get_range_limits(records, start, context, state.selected_spectrum);
        // The slot is taken back from the context, since reading the range may have moved it.
        state.current_slot = context.slot;
    }
    // The button colour and click_mode are restored ahead of the three ways out below, so none of
    // them leaves the loop in expansion mode.
    highlight_command(records.fonts, records.display.layout, "EXP", 1);
    state.click_mode = 0;
    const int slot = state.current_slot;
    if (info) {
        rec::FixedText<61> text("EXPANSION LIMITS IN CHANNELS:      -     ");
        const std::string low = rec::I(display.windows.low[slot], 4);
        const std::string high = rec::I(display.windows.high[slot], 4);
        // Columns count from 1: the low limit fills 31 to 34 and the high one 38 to 41, around the
        // dash in column 36. Limits 101 and 2048 read " 101 - 2048".
        for (int i = 0; i < 4; ++i) {
            text.set(31 + i, low[i]);
            text.set(38 + i, high[i]);
        }
        services.show_message(text.view(), 61);
        return LoopEntry::loop_top_keep_message;
    }
    // Without a complete pair of limits the old window stays and nothing is replotted.
    if (!limits) return LoopEntry::loop_top;
    set_window(records, slot, limits->lo, limits->hi);
    state.current_spectrum = state.selected_spectrum;
    return after_window_change(records, slot);
}

}  // namespace

// Values 3 and 4 give the halves, 5 to 8 the quarters and 9 to 16 the eighths of the spectrum; any
// other value gives all of it. With 4096 channels, value 6 makes p = 5, n = 4 and width = 1024, so
// the window is 1025 to 2048. The division rounds down, so channels left over at the top belong to
// no part.
ChannelWindow expansion_preset_window(int value, std::int32_t nch) {
    ChannelWindow window{1, nch};
    if (value < 3 || value > 16) return window;
    const int p = value - 1;
    const int n = p > 7 ? 8 : (p / 4) * 2 + 2;
    const std::int32_t width = nch / n;
    window.low = (p - n) * width + 1;
    window.high = window.low + width - 1;
    return window;
}

// Kept inside 1..top with its width d: pushed up from channel 1, or down from the top.
ChannelWindow clamped_window(ChannelWindow window, std::int32_t d, std::int32_t top) {
    // The lower end is checked first and the upper check sees its result, so a width too large for
    // the spectrum ends as 1 to top. With d = 100 and top = 4096, a window of -30 to 70 becomes 1
    // to 101, and 4050 to 4150 becomes 3996 to 4096.
    if (window.low < 1) window = {1, 1 + d};
    if (window.high > top) window = {std::max(top - d, 1), top};
    return window;
}

// Moves by 80 percent of the width, so a fifth of the old view stays in sight. From 1001 to 1101
// the step is 80: 'R' gives 1081 to 1181, any other letter 921 to 1021. At the ends clamped_window
// shortens the move, not the window.
ChannelWindow moved_window(std::int32_t low, std::int32_t high, char direction, std::int32_t top) {
    const std::int32_t d = high - low;
    std::int32_t step = d * 80 / 100;
    if (direction == 'R') step = -step;
    return clamped_window({low - step, low - step + d}, d, top);
}

ChannelWindow centred_window(std::int32_t centre, std::int32_t d, std::int32_t top) {
    // Half the width goes to either side: centre 500 with d = 100 gives 450 to 550.
    return clamped_window({centre - d / 2, centre + d / 2}, d, top);
}

std::string channel_readout_text(std::int32_t channel, std::int32_t counts) {
    rec::FixedText<38> text("CHANNEL NO:        , COUNTS:");
    auto put = [&text](std::string digits, std::size_t column) {
        // The leading blanks of the fixed-width number are dropped, so the digits start right at
        // the given column.
        digits.erase(0, digits.find_first_not_of(' '));
        for (std::size_t i = 0; i < digits.size() && column + i <= text.size(); ++i) text.set(column + i, digits[i]);
    };
    put(rec::I(channel, 4), 13);
    // Nine digits from column 30 end at 38, the last column of the text.
    put(rec::I(counts, 9), 30);
    return text.str();
}

LoopEntry handle_remove(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    const bool overlay_or_single = state.overlay_mode || display.list.count == 1;
    // Past this line either the overlay is on or at least two slots are listed, so the single-slot
    // case of overlay_or_single cannot be met without an overlay.
    if (!state.overlay_mode && !side_by_side(records)) return LoopEntry::read_next_command;
    if (state.apply_to_all) {
        state.selected_spectrum = state.current_spectrum = display.list.spectrum[1];
        // handle_display_single keeps the expansion window only under the right button; with
        // another one it resets the display state.
        state.mouse_button = kRightButton;
        state.command_code.assign("DS");
        return LoopEntry::dispatch_again;
    }
    if (overlay_or_single) {
        if (state.overlay_count <= 1) return LoopEntry::replot_all;
        const int k = display.spinners.value[spinner_spectrum];
        if (k < 1 || k > kSpectrumCount || state.overlay_members[k] == 0) return LoopEntry::read_next_command;
        state.overlay_members[k] = 0;
        // When the current spectrum leaves, the lowest-numbered member left takes its place in
        // slot 1. The window is mapped from spectrum k to j so that the view follows the new
        // spectrum's calibration.
        if (k == state.current_spectrum) {
            for (int j = 1; j <= kSpectrumCount; ++j) {
                if (state.overlay_members[j] != 1) continue;
                display.list.spectrum[1] = static_cast<std::int16_t>(j);
                state.current_spectrum = j;
                map_window_between_spectra(records.spectra.calibration, k, j, display.windows.low[1],
                                           display.windows.high[1]);
                break;
            }
        }
        // With members 2, 3 and 5, the first removal leaves two and the overlay stays; the second
        // leaves one and overlay mode ends.
        if (--state.overlay_count <= 1) state.overlay_mode = false;
        return LoopEntry::replot_all;
    }
    const int slot = state.current_slot;
    // Only a slot that shows the spectrum on the selector is removed; otherwise the command does
    // nothing.
    if (display.list.spectrum[slot] != display.spinners.value[spinner_spectrum]) return LoopEntry::read_next_command;
    // The slots above close the gap from the bottom up, so each is copied before it is
    // overwritten: removing slot 2 of 4 copies 3 to 2, then 4 to 3.
    for (int k = slot; k < display.list.count; ++k) {
        carry_into_slot(Slot(records, k), contents_of(Slot(records, k + 1)), SlotCarry::remove);
    }
    // The last slot is now vacant; its request is dropped while count still points at it.
    state.peak_search_request[display.list.count] = false;
    --display.list.count;
    state.current_slot = 1;
    state.selected_spectrum = state.current_spectrum = display.list.spectrum[1];
    if (display.list.count == 1) {
        state.multi_display = false;
        only_member(state, state.current_spectrum);
    }
    clear_plot_band(records.display.layout);
    return LoopEntry::replot_all;
}

LoopEntry handle_add(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    // ADD for all with one spectrum loaded: the pre-pass left the display as it was.
    if (state.apply_to_all && state.loaded_count <= 1) return LoopEntry::read_next_command;
    state.multi_display = true;
    state.overlay_mode = false;
    only_member(state, state.current_spectrum);
    add_one_slot(records);
    if (state.apply_to_all) {
        // The call above has already added one slot. With one slot shown before, current_slot at 1
        // and three spectra loaded, the pass at 2 adds the third slot and 3 ends the loop. The
        // spectrum number wraps to 1 after the last loaded one.
        for (;;) {
            ++state.current_slot;
            if (++state.selected_spectrum > state.loaded_count) state.selected_spectrum = 1;
            if (state.current_slot >= kSlotCount || state.current_slot >= state.loaded_count) break;
            add_one_slot(records);
        }
        state.current_slot = 1;
        state.current_spectrum = display.list.spectrum[1];
        propagate_window(records, 1);
        return LoopEntry::replot_all;
    }
    propagate_window(records, 1);
    state.current_slot = display.list.count;
    state.current_spectrum = display.list.spectrum[display.list.count];
    return LoopEntry::replot_in_scope;
}

LoopEntry handle_overlay(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    state.overlay_mode = true;
    state.peak_search_request[1] = false;
    bool layout_changed = false;
    if (state.multi_display) {
        // The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order
        // even if no slot is listed.
        const int slot = std::clamp(state.current_slot, 1, std::max(display.list.count, 1));
        state.current_spectrum = display.list.spectrum[slot];
        // The current slot moves to slot 1 before the list shrinks to that one, so the overlay is
        // built on the view the user was in.
        carry_into_slot(Slot(records, 1), contents_of(Slot(records, slot)), SlotCarry::overlay);
        display.list.count = 1;
        state.current_slot = 1;
        layout_changed = true;
    }
    if (state.apply_to_all) {
        for (int k = 1; k <= kSpectrumCount; ++k) state.overlay_members[k] = k <= state.loaded_count ? 1 : 0;
        state.overlay_count = state.loaded_count;
        state.multi_display = false;
        return LoopEntry::replot_all;
    }
    const int k = state.selected_spectrum;
    // A spectrum that is already a member is not counted twice; a redraw is then due only if the
    // slots were collapsed above.
    if (k >= 1 && k <= kSpectrumCount && state.overlay_members[k] != 0) {
        return layout_changed ? LoopEntry::replot_all : LoopEntry::loop_top;
    }
    if (k >= 1 && k <= kSpectrumCount) {
        state.overlay_members[k] = 1;
        ++state.overlay_count;
    }
    if (layout_changed) return LoopEntry::replot_all;
    state.multi_display = false;
    // The frame and the curves in it still hold, so the flag goes with plot_slots to ask for the
    // added curve only.
    state.overlay_add_only = true;
    return LoopEntry::plot_slots;
}

LoopEntry handle_new(Records& records) {
    draw_start_screen(records, 1);
    return LoopEntry::start_menu;
}

LoopEntry handle_display_single(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    display.list.count = 1;
    state.overlay_count = 1;
    state.current_slot = 1;
    state.overlay_mode = false;
    state.overlay_members.fill(0);
    const int to = state.selected_spectrum;
    if (state.mouse_button != kRightButton) {
        reset_display_state(records, to);
    } else if (to != state.current_spectrum) {
        // The limits are mapped in 32-bit copies and narrowed only after the checks below, since a
        // channel carried over from another calibration may fall outside this spectrum.
        std::int32_t low = display.windows.low[1];
        std::int32_t high = display.windows.high[1];
        map_channel_between_spectra(records.spectra.calibration, low, to, state.current_spectrum);
        map_channel_between_spectra(records.spectra.calibration, high, to, state.current_spectrum);
        const std::int32_t nch = records.spectra.calibration.nch[to];
        // With nch = 4096, a mapped window of 3000 to 5000 becomes 3000 to 4096, and 5000 to 6000
        // becomes 1 to 4096.
        if (low < 1 || low > nch) low = 1;
        if (high > nch) high = nch;
        if (high <= low) high = nch;  // never a window of one channel or less
        set_window(records, 1, low, high);
    }
    display.list.spectrum[1] = static_cast<std::int16_t>(to);
    state.overlay_members[to] = 1;
    state.current_spectrum = to;
    return LoopEntry::replot_all;
}

LoopEntry handle_y_scale(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    // Kept from before the spinner value overwrites it, because typed limits below depend on the
    // mode that was in use.
    const std::int16_t previous = state.scale_mode_in_use;
    state.scale_mode_in_use = display.spinners.value[spinner_ysc];
    const int slot = state.current_slot;
    display.views.scale_mode[slot] = state.scale_mode_in_use;
    state.redraw_scope = 1;
    // A reference into the slot's own record: modes 3 and 4 move the stored exponent one step at a
    // time, so choosing mode 3 again zooms further, up to 30, while modes 1 and 2 start over at 0.
    std::int16_t& zoom = display.views.zoom_exponent[slot];
    switch (state.scale_mode_in_use) {
        case 1:
        case 2:
            zoom = 0;
            break;
        case 3:
            if (zoom < 30) ++zoom;
            break;
        case 4:
            if (zoom > -30) --zoom;
            break;
        default: {
            zoom = 0;
            services.show_message("DEFINE Y SCALE LIMITS: ", 23);
            const PromptNumbers typed = read_prompt_numbers(records.fonts, display, {23}, records.fit);
            const float lower = typed.first, upper = typed.second;
            const bool escaped = typed.end == PromptNumbers::End::escaped;
            // Limits typed after mode 2 or 6 are kept as mode 6, so the earlier kind of scale
            // carries over to them.
            if (previous == 2 || previous == 6) state.scale_mode_in_use = 6;
            if (!escaped) set_mouse_position(screen_size.width / 2, records.display.layout.h + 2);
            if (typed.fewer || escaped) return LoopEntry::loop_top;
            // The limits have to lie at least 10 apart: 100 and 110 are taken, 100 and 109 are
            // refused and the stored limits stay.
            if (upper - 10.0f < lower) return LoopEntry::loop_top;
            display.y_limits.upper[slot] = saturate_to_int32(upper);
            display.y_limits.lower[slot] = saturate_to_int32(lower);
            break;
        }
    }
    // Stored a second time because the typed-limits case may have changed the mode to 6.
    display.views.scale_mode[slot] = state.scale_mode_in_use;
    // The right button gives the scale to all slots shown side by side, with the exponent or the
    // limits when the mode uses them; the scope then widens from 1 to 0.
    if (state.mouse_button == kRightButton && side_by_side(records)) {
        for (int k = 1; k <= display.list.count; ++k) {
            display.views.scale_mode[k] = state.scale_mode_in_use;
            if (state.scale_mode_in_use == 3 || state.scale_mode_in_use == 4) display.views.zoom_exponent[k] = zoom;
            if (state.scale_mode_in_use >= 5) {
                display.y_limits.lower[k] = display.y_limits.lower[slot];
                display.y_limits.upper[k] = display.y_limits.upper[slot];
            }
        }
        state.redraw_scope = 0;
    }
    return LoopEntry::replot_in_scope;
}

LoopEntry handle_expand(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    delay_seconds(0.2);
    const int slot = state.current_slot;
    const int value = display.spinners.value[spinner_exp];
    // The choice is recorded per slot; refresh_value_cells later brings a preset back to 1, so the
    // same preset can be picked again.
    state.slot_expansion_choice[slot] = static_cast<std::int16_t>(value);
    if (value <= 1) return expand_by_limits(records, services);
    const ChannelWindow window =
        expansion_preset_window(value, records.spectra.calibration.nch[display.list.spectrum[slot]]);
    set_window(records, slot, window.low, window.high);
    return after_window_change(records, slot);
}

LoopEntry handle_return(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    for (int k = 1; k <= display.list.count; ++k) {
        // Without apply_to_all only the current slot passes this test.
        if (!state.apply_to_all && k != state.current_slot) continue;
        display.views.saved_low[k] = display.windows.low[k];
        display.views.saved_high[k] = display.windows.high[k];
    }
    services.show_message("CURRENT EXPANSION LIMITS SAVED", 30);
    return LoopEntry::loop_top_keep_message;
}

LoopEntry handle_reverse(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    for (int k = 1; k <= display.list.count; ++k) {
        if (!state.apply_to_all && k != state.current_slot) continue;
        // A saved high limit of 0 marks a slot with nothing saved, and its window is left alone.
        // The saved pair is not cleared, so the same limits can be restored again.
        if (display.views.saved_high[k] == 0) continue;
        set_window(records, k, display.views.saved_low[k], display.views.saved_high[k]);
    }
    // Each slot gets back its own limits, so unlike after_window_change no window is carried from
    // one slot to the others.
    if (state.apply_to_all) return LoopEntry::replot_all;
    state.redraw_scope = 1;
    return LoopEntry::replot_in_scope;
}

LoopEntry handle_compress(Records& records) {
    CommandLoopState& state = records.loop;
    // With a single slot there is no other one to take over the window.
    if (records.display.list.count <= 1) return LoopEntry::loop_top;
    propagate_window(records, state.current_slot);
    return LoopEntry::replot_all;
}

LoopEntry handle_refresh_mode(Records& records) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    const int slot = state.current_slot;
    if (rec::padded_equal(state.command_code.view(), "RFR")) {
        int members = 0;
        for (int k = 1; k <= kSpectrumCount; ++k) members += state.overlay_members[k] > 0;
        // A shown help window or an overlay of several spectra widens the refresh to everything.
        // The spinner's colour is then not stored for the slot, and the base colour below stays
        // the one the slot already had.
        if (state.help_shown || members > 1) state.apply_to_all = true;
        if (!state.apply_to_all) state.slot_curve_colours[slot] = display.spinners.value[spinner_colour];
        state.overlay_base_colour = state.slot_curve_colours[slot];
    }
    if (state.apply_to_all) {
        state.redraw_scope = 0;
        state.current_spectrum = display.list.spectrum[1];
    } else {
        state.redraw_scope = 1;
    }
    return LoopEntry::replot_in_scope;
}

LoopEntry handle_move(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    auto& display = records.display;
    // The third letter of the command gives the move: 'C' centres on a click, 'R' goes up in
    // channels, and the rest go down.
    const char direction = state.command_code.at(3);
    int slot = state.apply_to_all ? 1 : state.current_slot;
    ChannelWindow window;
    // The last channel a window may show; in an overlay the members' common
    // top, unless the members share no two channels' energies with this
    // spectrum (then no window shows them all, and the spectrum's own end holds).
    auto top_channel = [&records](const CommandLoopState& st) {
        std::int32_t top = records.spectra.calibration.nch[st.selected_spectrum];
        if (st.overlay_mode) {
            const std::int32_t common = overlay_top_channel(records, st.selected_spectrum);
            // A common top below 2 leaves no room for a window, so it is ignored in favour of the
            // spectrum's own last channel.
            if (common >= 2) top = std::min(top, common);
        }
        return top;
    };
    if (direction == 'C') {
        services.show_message("MARK CENTRAL CHANNEL:  ", 23);
        state.click_mode = 2;
        ClickContext context{state.loaded_count, state.click_mode, slot};
        const Click click = services.read_click(click_request_of(state.mouse_button), context);
        state.click_mode = context.click_mode;
        if (const auto spectrum = click_spectrum(click)) state.selected_spectrum = *spectrum;
        const auto* point = std::get_if<PlotPoint>(&click);
        // A click outside a plot gives up the move: the prompt is wiped and the window stays.
        if (point == nullptr) {
            services.show_message(" ", 1);
            return LoopEntry::read_next_command;
        }
        slot = point->slot;
        // The width comes from the slot that was clicked, which need not be the current one.
        const std::int32_t d = display.windows.high[slot] - display.windows.low[slot];
        window = centred_window(point->channel.value_or(0), d, top_channel(state));
    } else {
        // This has to come before top_channel is called, as that reads the limit for
        // selected_spectrum.
        state.selected_spectrum = display.list.spectrum[slot];
        window = moved_window(display.windows.low[slot], display.windows.high[slot], direction,
                              top_channel(state));
    }
    // A move ends the stepped zoom: modes 3 and 4 go back to mode 1 with exponent 0 in all listed
    // slots, so the new window is drawn without the old zoom.
    if (state.scale_mode_in_use == 3 || state.scale_mode_in_use == 4) {
        state.scale_mode_in_use = 1;
        for (int k = 1; k <= display.list.count; ++k) {
            display.views.scale_mode[k] = 1;
            display.views.zoom_exponent[k] = 0;
        }
    }
    set_window(records, slot, window.low, window.high);
    return after_window_change(records, slot);
}

LoopEntry handle_channel_readout(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    state.current_spectrum = state.selected_spectrum;
    records.display.spinners.value[spinner_spectrum] = static_cast<std::int16_t>(state.selected_spectrum);
    // With click_mode at 0 there is no channel to report; the command has then only made the
    // selected spectrum current.
    if (state.click_mode == 0) return LoopEntry::loop_top;
    const std::int32_t channel = state.click_channel;
    // A channel outside the stored range reads as 0 counts instead of indexing past the array.
    const std::int32_t counts =
        (channel >= 1 && channel <= kChannelCount) ? records.spectra.counts.at(state.selected_spectrum, channel) : 0;
    services.show_message(channel_readout_text(channel, counts), 38);
    return LoopEntry::loop_top_keep_message;
}

}  // namespace app
