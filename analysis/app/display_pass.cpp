/*
 * Draws the plots of all display slots, or of those in the redraw scope, on the screen and on a
 * PostScript page being mirrored. redraw_plots turns its entry into a pass: prepare the state, ask
 * the PostScript questions, draw slot by slot, then finish with the overlay curves. For each slot
 * the frame geometry and channel window are settled first, and the frame, curve, mirrored extras
 * and peak labels follow from them. The peak lists come ready from the caller, while the scope,
 * overlay mode and search requests are read from records.loop.
 */
#include "analysis/app/display_pass.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/app/overlay_curves.hpp"
#include "analysis/display/background_curve.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/peaks/core/background_models.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/output/annotation_export.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/util/numeric.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/session.hpp"

using namespace state;
using namespace display;
using namespace identify;
using namespace output;
using namespace files;

namespace app {

namespace {

constexpr std::int32_t kSingleWidth = 512;
constexpr float kBandShare = 0.3521f;  // of the screen height, per row of plots

// On a screen 480 high a row of plots gets 169, since 480 * 0.3521 is about 169.
std::int32_t band_height() { return saturate_to_int32(screen_size.height * kBandShare); }

bool is_code(const CommandCode& code, std::string_view name) {
    return rec::padded_equal(code.view(), name);
}

// The dot-size question of a PostScript pass with points plotted. False when
// the user cancelled the PostScript output with the ESC button (or closed the window).
bool ask_dot_size(Records& records, Services& services) {
    // Loops over clicks on the size control until it is closed or escaped, storing the size after
    // each click. A key other than Esc accepts the current size. The return value only says
    // whether the output goes on; a size of 0 is a valid answer.
    DisplayRecords& display = records.display;
    const std::string question = "SELECT SIZE OF DOT";
    services.show(question);
    // A size of 0 (after Esc) shows the control without OK and ESC.
    draw_size_control(records.fonts, display.layout, display.dot_size, display.dot_size > 0);
    show_mouse_cursor();
    bool clicked = false;
    for (;;) {
        // Buttons up first; the wait takes input turns, or a held button would never be seen released.
        wait_for_buttons_up();
        const std::int32_t key = services.wait_for_key_or_click();
        if (platform::quit_requested()) return false;  // a closed window answers Esc for ever
        if (key == key::escape) {
            display.dot_size = 0;
            // Esc before the first click ends the question with size 0. After a click it only sets
            // the size to 0 and the loop waits on, so the control or another key has to end it.
            if (!clicked) return true;
            continue;
        }
        if (key != key::click) return true;
        std::int32_t mx = 0, my = 0;
        get_mouse_state(mx, my);
        // Set for any click, even one that changes nothing, and never cleared while the question
        // is open.
        clicked = true;
        const SizeAnswer answer =
            click_size_control(records.fonts, display.layout, display.dot_size, display.dot_size > 0, mx, my);
        display.dot_size = answer.size;
        if (answer.end == SizeEnd::escaped) return false;
        if (answer.end == SizeEnd::closed) return true;
    }
}

// True when the PostScript copy is to name each plot's spectrum.
bool ask_file_name_marks(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    state.message_buffer.assign("MARK SPECTRA WITH FILE NAMES? (Y/N) ");
    // The text with its closing blank is exactly 36 characters long, which cuts off the rest of
    // the buffer.
    services.show_message(state.message_buffer.view().substr(0, 36), 36);
    show_mouse_cursor();
    const bool yes = services.ask_yes() == YesAnswer::yes;
    hide_mouse_cursor();
    return yes;
}

// The questions of a PostScript pass; false when the output was cancelled.
bool ask_postscript_questions(Records& records, Services& services) {
    CommandLoopState& state = records.loop;
    // Mode 1 skips the dot question. The test relies on prepare_pass having already copied the
    // mode spinner into plot_mode.
    if (records.display.plot_mode != 1 && !ask_dot_size(records, services)) {
        // On cancelling, the mirror stops first so nothing more is written, then the file is given
        // up, and only then is it deleted by name.
        DrawingSurface(records.page).stop_mirror();
        records.display.counts_title_x = -50;
        abandon_postscript_file(records.page);
        delete_file(state.output_file_name.trimmed());
        return false;
    }
    records.mark_file_names = ask_file_name_marks(records, services);
    return true;
}

// A window kept inside its spectrum, so that no channel outside 1..NCH is read.
void keep_inside(std::int16_t& lo, std::int16_t& hi, std::int16_t nch) {
    // Taking at least 1 as the last channel keeps the bounds of both clamps in order, even for an
    // empty spectrum. With nch 4096 a window of 0 to 5000 becomes 1 to 4096, and one of 5000 to
    // 6000 shrinks to the single channel 4096.
    const std::int16_t last = std::max<std::int16_t>(nch, 1);
    lo = std::clamp<std::int16_t>(lo, 1, last);
    hi = std::clamp<std::int16_t>(hi, lo, last);
}

void draw_name_label(const Records& records, const SlotFrame& f, std::int16_t row) {
    const std::string name = records.spectra.current_name.trimmed();
    const auto n = static_cast<std::int32_t>(name.size());
    // The label is set flush right at 8 per character with a margin of 16, so a name of 8
    // characters starts 80 left of the frame's edge. Blank names and names beginning with $ get no
    // label; the empty test must come first, as it guards name[0].
    if (!name.empty() && name[0] != '$') draw_glyph_text(records.fonts, name, n, f.x1 - 8 * n - 16, f.y0 + row / 3);
}

// Runs only for a slot that is being mirrored. ymax is a reference because the background curve
// may change the counts limit, and the peak labels drawn afterwards must use the changed value.
void mirror_slot_extras(Records& records, const SlotFrame& f, int spectrum, std::int32_t& ymin,
                        std::int32_t& ymax, std::int16_t lo, std::int16_t hi, std::int16_t mode) {
    CommandLoopState& state = records.loop;
    export_annotations(records, state.peak_label_count, state.text_annotation_count);
    highlight_command(records.fonts, records.display.layout, "RST", 1);
    if (records.mark_file_names) {
        const std::string name = records.spectra.current_name.trimmed();
        const auto n = static_cast<std::int32_t>(name.size());
        write_postscript_text(records.page, records.display.layout, name, n,
                              saturate_to_int32(output::kPagePoint.x(static_cast<float>(f.x1 - 8 * n - 16))),
                              saturate_to_int32(output::kPagePoint.y(static_cast<float>(f.y0 + 6))), 111);
    }
    if (records.display.background_drawn) {
        const StoredBackground stored = state.background_set.stored(spectrum);
        // One value per channel with both ends included, which needs hi not below lo;
        // slot_plot_window ensures that order.
        std::vector<float> curve(static_cast<std::size_t>(hi - lo + 1));
        peaks::evaluate_background(stored.count, stored.used(), lo, curve);
        ymax = display::draw_background_curve(DrawingSurface(records.page), records.display,
                                              {f, lo, hi, ymin, ymax, mode, {}}, lo, curve);
    }
}

// Puts the slot's found peaks into the label records and labels them. If the list is empty it
// reports that and returns early, leaving the slot's request set; end_pass then clears it after a
// PFI that is not to be kept.
void label_found_peaks(Records& records, Services& services, const DrawingSurface& surface, int slot,
                       const PeakList& found, const PlotView& view) {
    CommandLoopState& state = records.loop;
    LabelRecords& labels = records.labels;
    labels.peak_list = found;
    if (labels.peak_list.count() <= 0) {
        state.message_buffer.assign("IMPOSSIBLE TO DEFINE ANY PEAKS IN " + records.spectra.current_name.str());
        // The fixed text takes 34 of the 46 characters shown, which leaves 12 for the name.
        services.show_message(state.message_buffer.view().substr(0, 46), 46);
        // With several plots the message is held for two seconds before the pass moves on. With a
        // single one keep_message saves it from being blanked at the loop top instead.
        if (records.display.list.count > 1) {
            delay_seconds(2.0);
        } else {
            state.keep_message = 1;
        }
        return;
    }
    label_lines_and_identify(records, services, surface, view, state.xray_label_request);
    const std::int16_t fit_value = records.display.spinners.value[spinner_fit];
    if (fit_value == 5 || fit_value == 6) state.keep_message = 1;
    // A request is spent once its labels are drawn, unless the user's keep setting asks for them
    // again on each redraw.
    state.peak_search_request[slot] = state.peak_search_keep;
}

// Draws one slot from its window to its labels. The spectrum is loaded and the counts limits are
// computed before anything is drawn, since frame, curve and labels share them through the
// PlotView.
void draw_slot(Records& records, Services& services, int slot, const SlotFrame& f, std::int16_t lo, std::int16_t hi,
               const SlotPeakLists& found) {
    CommandLoopState& state = records.loop;
    const int spectrum = records.display.list.spectrum[slot];
    const Calibration cal = calibration_of(records.spectra.calibration, spectrum);
    load_work_window(records.spectra, spectrum, lo, hi);
    records.spectra.current_name = records.spectra.names.name[spectrum];
    const std::int16_t mode = records.display.views.scale_mode[slot];
    state.scale_mode_in_use = mode;

    std::int32_t ymin = 0, ymax = 0;
    compute_y_limits(records, mode, ymin, ymax, lo, hi, slot);
    const PlotView view{f, lo, hi, ymin, ymax, mode, cal};
    const DrawingSurface surface(records.page);
    draw_plot_frame(records.fonts, surface, records.display, view);
    // In overlay mode the base spectrum takes its own colour instead of the slot's.
    const std::int16_t colour = state.overlay_mode ? state.overlay_base_colour : state.slot_curve_colours[slot];
    draw_spectrum_curve(records, surface, view, colour);
    // One record for all slots, so after a pass it describes the last slot drawn. It is filled
    // before the mirrored extras and therefore keeps the counts limits as first computed.
    state.slot_draw_params = {lo, hi, ymin, ymax, f.x0, f.x1, f.y0, f.y1, cal.a, cal.b, cal.c,
                              static_cast<std::int16_t>(slot), static_cast<std::int16_t>(spectrum)};
    draw_name_label(records, f, records.display.layout.h);
    surface.on_page([&](PageCopy&) { mirror_slot_extras(records, f, spectrum, ymin, ymax, lo, hi, mode); });
    if (state.peak_search_request[slot]) {
        // The labels take the counts limits as the mirrored background curve may have raised them.
        label_found_peaks(records, services, surface, slot, found.slot[slot], {f, lo, hi, ymin, ymax, mode, cal});
    }
}

// Sets up the state that the rest of the pass reads, so it has to run before the PostScript
// questions, which depend on plot_mode.
void prepare_pass(Records& records) {
    CommandLoopState& state = records.loop;
    records.display.plot_mode = records.display.spinners.value[spinner_mode];
    state.help_shown = false;
    // A drawn background is forgotten on an ordinary redraw. COP keeps the flag, because
    // mirror_slot_extras needs it to put the curve on the page; handle_copy leaves the command
    // code set for this.
    if (!is_code(state.command_code, "COP")) records.display.background_drawn = false;
    state.overlay_add_only = false;
    hide_mouse_cursor();
}

void plot_slot_loop(Records& records, Services& services, const SlotPeakLists& found) {
    const CommandLoopState& state = records.loop;
    auto& display = records.display;
    for (int slot = 1; slot <= display.list.count && slot <= kSlotCount; ++slot) {
        const SlotFrame f = slot_frame_geometry(display.layout, display.list.count, slot);
        // Scope 0 draws every slot, 1 only the current slot and 2 only the last one. Skipped slots
        // keep the frame edges stored when they were last drawn.
        if (state.redraw_scope == 1 && slot != state.current_slot) continue;
        if (state.redraw_scope == 2 && slot != display.list.count) continue;
        display.frames.x0[slot] = static_cast<std::int16_t>(f.x0);
        display.frames.x1[slot] = static_cast<std::int16_t>(f.x1);
        display.frames.y0[slot] = static_cast<std::int16_t>(f.y0);
        display.frames.y1[slot] = static_cast<std::int16_t>(f.y1);
        std::int16_t lo = 0, hi = 0;
        const bool changed = slot_plot_window(records, slot, lo, hi);
        // Only slot 1 in overlay mode can report a change, hence the fixed index 1. Storing the
        // narrowed window makes later passes start from it.
        if (changed) {
            display.windows.low[1] = lo;
            display.windows.high[1] = hi;
        }
        // Adding a curve to an overlay whose window stands: only the overlay curves.
        if (state.overlay_add_only && !changed) break;
        draw_slot(records, services, slot, f, lo, hi, found);
    }
}

// Scope 2 lasts for one pass and falls back to 0, whereas scope 1 stays until something else sets
// it.
void end_pass(Records& records) {
    CommandLoopState& state = records.loop;
    if (state.redraw_scope == 2) state.redraw_scope = 0;
    // A PFI without keep is over after one pass, so its requests are dropped in all slots,
    // including those whose search found nothing.
    if (is_code(state.command_code, "PFI") && !state.peak_search_keep) {
        state.pf_cell_lit = false;
        for (int slot = 1; slot <= records.display.list.count && slot <= kSlotCount; ++slot) {
            state.peak_search_request[slot] = false;
        }
        highlight_command(records.fonts, records.display.layout, "PFI", 1);
    }
    // The overlay curves go on top of the base plot, so they wait until the slot loop is done,
    // also when that loop stopped early for overlay_add_only.
    draw_overlay_curves(records);
    show_mouse_cursor();
}

}  // namespace

// Gives the frame of a slot for the number of plots on display. One plot takes the full height
// between margins of three text rows; two share the single width, one above the other; three or
// more stand in columns of two.
SlotFrame slot_frame_geometry(const ScreenLayout& layout, int slot_count, int slot) {
    const std::int32_t row = layout.h;
    const std::int32_t band = band_height();
    SlotFrame f;
    f.x1 = layout.r - 32;
    f.x0 = f.x1 - kSingleWidth + 1;
    f.y0 = 3 * row;
    f.y1 = screen_size.height - 3 * row;
    if (slot_count <= 1) return f;
    if (slot_count >= 3) {
        const std::int32_t width = slot_count >= 5 ? 164 : 256;
        // Slots 1 and 2 form the first column, 3 and 4 the next. With four plots the columns start
        // at 46 and 46 + 292 = 338. With five the width is 164 and the start moves to 36, so slot
        // 5 begins at 2 * 200 + 36 = 436 and ends at 599.
        f.x0 = (width + 36) * ((slot - 1) / 2) + 46 - 10 * (slot_count / 5);
        f.x1 = f.x0 + width - 1;
    }
    if (slot % 2 == 1) {  // odd slots in the lower row
        f.y1 = screen_size.height - 3 * row;
        f.y0 = f.y1 - band;
    } else {
        f.y0 = 3 * row;
        f.y1 = f.y0 + band;
    }
    return f;
}

// Shrinks the base window to the energy range that all overlay members cover, and leaves lo and hi
// untouched when it returns false. Each member is mapped against the original window, so the order
// of the members does not matter.
bool narrow_overlay_window(const Records& records, int base_spectrum, std::int16_t& lo, std::int16_t& hi) {
    const SpectrumCalibration& calibration = records.spectra.calibration;
    const Calibration base = calibration_of(calibration, base_spectrum);
    const double e_lo = channel_energy(base, lo);
    const double e_hi = channel_energy(base, hi);
    double new_lo = e_lo, new_hi = e_hi;
    bool changed = false;
    for (int t = 1; t <= kSpectrumCount; ++t) {
        if (records.loop.overlay_members[t] == 0) continue;
        const Calibration member = calibration_of(calibration, t);
        const MappedWindow mapped = map_window(lo, hi, base, member);
        const std::int16_t cut_lo = mapped.cut_low, cut_hi = mapped.cut_high;
        // The channels a member lacks at an end are turned into an energy width with its own b and
        // c; its offset a drops out because this is a difference.
        const double lost_below = member.b * cut_lo + static_cast<double>(member.c) * cut_lo * cut_lo;
        const double lost_above = member.b * cut_hi + static_cast<double>(member.c) * cut_hi * cut_hi;
        // Only the largest loss counts. If the window starts at 100 and one member loses 10
        // channels at b = 0.5 and c = 0, the start moves to 105; another losing 4 such channels
        // would give 102 and changes nothing.
        if (cut_lo > 0 && new_lo < e_lo + lost_below) {
            new_lo = e_lo + lost_below;
            changed = true;
        }
        if (cut_hi > 0 && new_hi > e_hi - lost_above) {
            new_hi = e_hi - lost_above;
            changed = true;
        }
    }
    if (!changed) return false;
    std::int32_t narrowed_lo = convert_energy_to_channel(base.a, base.b, base.c, new_lo);
    std::int32_t narrowed_hi = convert_energy_to_channel(base.a, base.b, base.c, new_hi);
    // The common range must still be a window of the base spectrum.
    const std::int32_t last = std::max<std::int32_t>(base.nch, 2);
    // The upper end is clamped first, so that the lower one can be held at least one channel below
    // it. If both ends come out as 300 in a long spectrum, the window becomes 299 to 300.
    narrowed_hi = std::clamp(narrowed_hi, 2, last);
    narrowed_lo = std::clamp(narrowed_lo, 1, narrowed_hi - 1);
    lo = static_cast<std::int16_t>(narrowed_lo);
    hi = static_cast<std::int16_t>(narrowed_hi);
    return true;
}

// Fetches the stored window of a slot and keeps it inside its spectrum. The result is true only
// when the overlay members narrowed it further; a mere clamp to the spectrum's range is not
// reported.
bool slot_plot_window(const Records& records, int slot, std::int16_t& lo, std::int16_t& hi) {
    lo = records.display.windows.low[slot];
    hi = records.display.windows.high[slot];
    const int spectrum = records.display.list.spectrum[slot];
    keep_inside(lo, hi, records.spectra.calibration.nch[spectrum]);
    return records.loop.overlay_mode && slot == 1 && narrow_overlay_window(records, spectrum, lo, hi);
}

// The entries form a cascade: rebuild_screen redraws the bar and becomes replot_all, which sets
// the full scope and becomes replot_in_scope, which prepares the pass. plot_slots skips all three
// steps, so overlay_add_only, cleared by prepare_pass, can take effect only there.
LoopEntry redraw_plots(LoopEntry entry, Records& records, Services& services, const SlotPeakLists& found) {
    CommandLoopState& state = records.loop;
    if (entry == LoopEntry::rebuild_screen) {
        draw_command_bar(records.fonts, records.display);
        services.show_message(" ", 1);
        entry = LoopEntry::replot_all;
    }
    if (entry == LoopEntry::replot_all) {
        state.redraw_scope = 0;
        entry = LoopEntry::replot_in_scope;
    }
    if (entry == LoopEntry::replot_in_scope) {
        prepare_pass(records);
        // X-ray labels asked for on the screen are drawn again only in its copy.
        const bool xray_labels = state.xray_label_request;
        state.xray_label_request = false;
        bool cancelled = false;
        DrawingSurface(records.page).on_page([&](PageCopy&) {
            state.xray_label_request = xray_labels;
            cancelled = !ask_postscript_questions(records, services);
        });
        // Leaves before any slot is drawn, with the mirror already stopped and the file deleted by
        // ask_postscript_questions.
        if (cancelled) return LoopEntry::loop_top;
    }
    plot_slot_loop(records, services, found);
    end_pass(records);
    return LoopEntry::loop_top;
}

}  // namespace app
