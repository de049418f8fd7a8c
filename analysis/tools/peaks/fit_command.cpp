/*
 * Carries out the FIT command as one session: two limits are clicked, peaks are searched for or
 * marked by hand, the multiplet is fitted over a background, and the result is drawn and offered
 * in a menu, for one spectrum or for a whole list. The steps share the session's state, above all
 * the mark list with its parallel start percentages, the plot view and the fitted parameters.
 * Order matters: the limits choose the slot, spectrum and view that the set-up loads, and the
 * marks must be sorted before the range is cut and fitted. A step that returns false ends the
 * pass, and the clean-up in run() still follows.
 */
#include "analysis/tools/peaks/fit_command.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/display/background_curve.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/display/services.hpp"
#include "analysis/peaks/core/background_models.hpp"
#include "analysis/peaks/core/peak_search.hpp"
#include "analysis/tools/peaks/fit_session.hpp"
#include "analysis/tools/peaks/fitted_peaks.hpp"
#include "analysis/tools/peaks/results_table.hpp"
#include "analysis/tools/peaks/results_table_layout.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/util/numeric.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace display;

namespace peaks {

namespace {

constexpr int kRed = 4, kWhite = 15;
constexpr std::int16_t kFitAuto = 2, kFitCalibrate = 4;
constexpr std::int16_t kRightButton = 2;
constexpr std::int16_t kFirstClick = 2, kLaterClick = 3;


// The wait keeps the text readable before the next step writes over the message line.
void timed_message(display::Services& services, std::string_view text) {
    services.show(text);
    delay_seconds(2.0);
}

}  // namespace

// The redraw flag is read only after run(), since its clean-up may still set it.
FitOutcome fit_peaks(Records& records, display::Services& services, const MultipletFit& multiplet_fit) {
    FitSession session(records, services, multiplet_fit);
    session.run();
    return {session.redraw_slot()};
}

FitSession::FitSession(Records& records, display::Services& services, const MultipletFit& multiplet_fit)
    : records_(records), services_(services), surface_(records.page), colour_(records.loop.overlay_base_colour),
      slot_(records.loop.current_slot),
      backgrounds_(records.loop.background_set),
      apply_to_all_(records.loop.apply_to_all), loaded_count_(records.loop.loaded_count), reports_(records.reports),
      calibration_peak_channel_(records.calibration_peak_channel), labels_(records.labels),
      fit_(records.fit), multiplet_fit_(multiplet_fit) {}

void FitSession::run() {
    // run_pass returns from many places; whatever must happen on every way out belongs after this
    // call, not inside it.
    run_pass();
    // A walk that ends early (a failed fit, no spectrum left to take) still
    // finishes the PostScript copy it started.
    finish_postscript();
    // However a zoomed calibration pass ends, the slot gets its own window back
    // and the caller is told to redraw it.
    if (zoom_window_set_) {
        records_.display.windows.low[slot_] = saved_window_low_;
        records_.display.windows.high[slot_] = saved_window_high_;
        redraw_slot_ = true;
    }
}

void FitSession::run_pass() {
    // Stays at -1 unless a calibration pass reaches a successful fit, so a reader of the record
    // can tell that there is no centroid.
    calibration_peak_channel_ = -1.0f;
    calibration_ = records_.display.spinners.value[spinner_fit] == kFitCalibrate;
    // read_limits returns true with fewer than two marks only after a zoom. EXP is accepted once
    // per session, so the loop repeats at most once.
    do {  // a calibration zoom starts the marking once more, in the new window
        if (!read_limits()) return;
    } while (n_ < 2);
    // Needs the slot, spectrum and window that read_limits chose, and must come before take_peaks,
    // which searches the loaded counts with the loaded calibration.
    set_up_spectrum();
    if (!take_peaks()) return;
    order_marks();
    // Copied after sorting but before fit_and_show, whose cut_range may shorten marks_; the copy
    // keeps the uncut range.
    saved_marks_ = marks_;
    first_view_low_ = plot_.low;
    first_view_high_ = plot_.high;
    first_spectrum_ = spectrum_;
    if (apply_to_all_) {
        spectra_to_do_ = records_.display.list.count;
        // A display list with a single spectrum widens APPLY TO ALL to every loaded spectrum.
        if (spectra_to_do_ == 1) {
            all_loaded_ = true;
            spectra_to_do_ = loaded_count_;
        }
    } else {
        records_.display.spinners.value[spinner_spectrum] = static_cast<std::int16_t>(spectrum_);
    }
    // The background for the first spectrum was already chosen at its first click; from the second
    // one on, fit_and_show must choose it again.
    bool later = false;
    for (;;) {
        if (!fit_and_show(later)) return;
        // Calibration needs just the centroid of its one peak, so it ends here without the result
        // menu.
        if (calibration_) {
            calibration_peak_channel_ = centroid_channel(1);
            return;
        }
        const Next next = result_menu();
        if (next == Next::end_command) return;
        if (!end_of_spectrum()) return;
        if (!next_spectrum()) return;
        later = true;
    }
}

// The two limits, in click order; false when the command ends without them.
bool FitSession::read_limits() {
    services_.show(calibration_ ? "MARK LEFT-RIGHT LIMITS OF CALIB PEAK OR [FIT] TO EXIT"
                                    : "MARK LEFT & RIGHT LIMITS ( OR CLICK [FIT] TO EXIT )");
    show_right_button(records_.fonts, records_.display.layout, fit_.asymmetric_shape ? 4 : 5);
    // The area factor depends on the peak shape, so it is set here and again at each toggle below;
    // a stale factor would give wrong areas for the chosen shape.
    area_factor_ = peak_area_factor(fit_.asymmetric_shape);
    n_ = 0;
    while (n_ < 2) {
        ClickContext context{loaded_count_, n_ == 0 ? kFirstClick : kLaterClick, slot_};
        const Click click = services_.read_click(ClickRequest::message_line, context);
        // The shape can be switched only before the first limit. After that a click on the message
        // line is no plot point and ends the command.
        if (n_ == 0 && std::holds_alternative<MessageLineClick>(click)) {
            fit_.asymmetric_shape = !fit_.asymmetric_shape;
            show_right_button(records_.fonts, records_.display.layout, fit_.asymmetric_shape ? 4 : 5);
            area_factor_ = peak_area_factor(fit_.asymmetric_shape);
            continue;
        }
        // On success this returns true with n_ still below 2, which makes run_pass start the
        // marking again.
        if (calibration_ && !zoom_used_ && is_bar_command(click, "EXP")) return zoom_calibration_window();
        const auto* point = std::get_if<PlotPoint>(&click);
        if (point == nullptr) return false;
        slot_ = point->slot;
        // Marks count from 1, so entry 0 stays unused. A click that carries no channel is stored
        // as 0.
        marks_[static_cast<std::size_t>(++n_)] = static_cast<std::int16_t>(point->channel.value_or(0));
        // The first click fixes the spectrum and its view window, which choose_background compares
        // with the stored background; fit_and_show later relies on linear_case_.
        if (n_ == 1) {
            spectrum_ = point->spectrum;
            plot_.low = records_.display.windows.low[slot_];
            plot_.high = records_.display.windows.high[slot_];
            show_spectrum_number();
            linear_case_ = !choose_background(false);
        }
    }
    return true;
}

// A click on EXP while a limit of a calibration peak is awaited: a closer
// window is chosen first, and the marking starts again in it.
bool FitSession::zoom_calibration_window() {
    plot_.low = records_.display.windows.low[slot_];
    plot_.high = records_.display.windows.high[slot_];
    spectrum_ = records_.display.list.spectrum[slot_];
    // Must come before zoom_used_ is set: this call still takes the slot's own upper counts limit,
    // while later calls keep the one worked out for the zoom.
    set_up_spectrum();
    zoom_used_ = true;
    saved_window_low_ = records_.display.windows.low[slot_];
    saved_window_high_ = records_.display.windows.high[slot_];
    services_.show("DEFINE EXPANSION LIMITS");
    ClickContext context{loaded_count_, kFirstClick, slot_};
    const Click click = services_.read_click(ClickRequest::normal, context);
    const auto* point = std::get_if<PlotPoint>(&click);
    if (point == nullptr) {
        // No zoom window is set yet, so run() would not ask for the redraw; it is requested here.
        redraw_slot_ = true;
        return false;
    }
    slot_ = point->slot;
    std::int32_t active = point->spectrum;
    context = {loaded_count_, kLaterClick, slot_};
    const auto limits = get_range_limits(records_, {false, true, point->channel.value_or(0)}, context, active);
    slot_ = context.slot;
    if (!limits) {
        services_.show_message(" ", 1);  // ends as the work on a spectrum does
        return false;
    }
    plot_.low = static_cast<std::int16_t>(limits->lo);
    plot_.high = static_cast<std::int16_t>(limits->hi);
    // Stored in the records because read_limits takes the view window from there at the next first
    // click.
    records_.display.windows.low[slot_] = plot_.low;
    records_.display.windows.high[slot_] = plot_.high;
    zoom_window_set_ = true;
    fill_work_spectrum();
    std::int32_t largest = 0;
    for (int ch = plot_.low; ch <= plot_.high; ++ch) largest = std::max(largest, records_.spectra.work.counts[ch]);
    // Leaves headroom above the highest channel: a largest count of 500 gives an upper limit of
    // 600. A window without counts keeps the slot's limit.
    if (largest > 0) plot_.upper = saturate_to_int32(1.2 * largest);
    draw_plot_frame(records_.fonts, surface_, records_.display, plot_view());
    draw_spectrum_curve(records_, surface_, plot_view(), colour_);
    return true;
}

// The spectrum selector's value cell, red, shows the spectrum being fitted.
void FitSession::show_spectrum_number() const {
    const std::string cell = " " + std::to_string(spectrum_) + " ";
    highlight_value_cell(records_.fonts, records_.display.layout, spinner_spectrum, cell, kRed);
}

void FitSession::fill_work_spectrum() const {
    // Relies on spectrum_ and the window in plot_, so both must be set before the call.
    load_work_window(records_.spectra, spectrum_, plot_.low, plot_.high);
}

// Frame, lower counts limit and scale mode of the slot in hand.
void FitSession::take_slot_frame() {
    plot_.frame.x0 = records_.display.frames.x0[slot_];
    plot_.frame.x1 = records_.display.frames.x1[slot_];
    plot_.frame.y0 = records_.display.frames.y0[slot_];
    plot_.frame.y1 = records_.display.frames.y1[slot_];
    plot_.lower = records_.display.y_limits.lower[slot_];
    plot_.scale = records_.display.views.scale_mode[slot_];
}

void FitSession::take_calibration() {
    plot_.calibration.a = records_.spectra.calibration.a[spectrum_];
    plot_.calibration.b = records_.spectra.calibration.b[spectrum_];
    plot_.calibration.c = records_.spectra.calibration.c[spectrum_];
}

void FitSession::set_up_spectrum() {
    take_slot_frame();
    if (!zoom_used_) plot_.upper = records_.display.y_limits.upper[slot_];  // the zoom's own upper limit stays
    fill_work_spectrum();
    // Each mark starts at 100 percent; only a right click in mark_peaks_by_hand gives another
    // value.
    percents_.fill(100);
    take_calibration();
}

bool FitSession::take_peaks() {
    const std::int16_t fit_mode = records_.display.spinners.value[spinner_fit];
    if (fit_mode == kFitAuto || calibration_) {
        const auto filter = std::make_unique<peaks::SearchFilter>();  // the search's scratch, off the stack
        peaks::PeakSearchRequest request;
        request.counts = records_.spectra.work.counts.all();
        // The limits may have been clicked in either order and are not sorted until order_marks.
        request.low = std::min(marks_[1], marks_[2]);
        request.high = std::max(marks_[1], marks_[2]);
        request.sensitivity = records_.display.spinners.value[spinner_pf];
        request.reference_fwhm = fit_.reference_fwhm;
        request.a = plot_.calibration.a;
        request.b = plot_.calibration.b;
        request.c = plot_.calibration.c;
        peaks::AutomaticPeakChannels found;
        peaks::find_peaks_automatically(request, *filter, found);
        // Two places in the list are already taken by the limits.
        const int count = std::min(found.peak_count, kMaxMarks - 2);
        if (calibration_) {
            // Only the first peak found is used. With none, the middle of the limits serves: 400
            // and 441 give 420, as the division drops the half.
            marks_[3] = count > 0 ? found.channel[0] : static_cast<std::int16_t>((marks_[1] + marks_[2]) / 2);
            n_ = 3;
            return true;
        }
        if (count > 0) {
            // The limits hold entries 1 and 2, so the first peak found goes to entry 3.
            for (int k = 0; k < count; ++k) marks_[static_cast<std::size_t>(k + 3)] = found.channel[static_cast<std::size_t>(k)];
            n_ = count + 2;
            return true;
        }
        timed_message(services_, "IMPOSSIBLE TO DEFINE ANY PEAKS, SO MARK THEM");
    }
    return mark_peaks_by_hand();
}

// Starts with the two limits in the list. It returns true when the list is full or when [FIT] is
// clicked with at least one peak marked; [FIT] without a peak ends the command, as does a closed
// window or another command.
bool FitSession::mark_peaks_by_hand() {
    services_.show("MARK UP TO 18 PEAKS AND CLICK [FIT]");
    show_right_button(records_.fonts, records_.display.layout, 1);
    show_value_box(records_.fonts, records_.display.layout, 1);
    for (;;) {
        ClickContext context{loaded_count_, kLaterClick, slot_};
        const Click click = services_.read_click(ClickRequest::message_button, context);
        if (const auto* point = std::get_if<PlotPoint>(&click)) {
            slot_ = point->slot;
            const std::int32_t channel = point->channel.value_or(0);
            // The search covers entries 1 to n_, limits included, so a second click on a marked
            // channel is ignored and no two marks made here coincide.
            const bool taken = std::find(marks_.begin() + 1, marks_.begin() + n_ + 1, channel) != marks_.begin() + n_ + 1;
            if (taken) continue;
            marks_[static_cast<std::size_t>(++n_)] = static_cast<std::int16_t>(channel);
            percents_[static_cast<std::size_t>(n_)] = 100;
            // A right click also uses the height of the pointer: it is turned into counts on the
            // plot's scale, and its share of the channel's counts becomes the start percentage.
            if (point->button == kRightButton) {
                std::int32_t px = 0, py = 0;
                get_mouse_state(px, py);
                std::int32_t yc = 0;
                map_pixel_to_counts(yc, py, plot_.upper, plot_.lower, plot_.frame.y0, plot_.frame.y1, plot_.scale);
                // A mark outside 1..kChannelCount must not index the counts; with 0 counts the
                // percentage stays 100.
                const std::int32_t counts =
                    channel >= 1 && channel <= kChannelCount ? records_.spectra.work.counts[channel] : 0;
                percents_[static_cast<std::size_t>(n_)] = start_percentage(counts, yc);
            }
            show_value_box(records_.fonts, records_.display.layout, n_ - 1);
            if (n_ == kMaxMarks) return true;
            continue;
        }
        if (is_message_line_click(click, ClickRequest::message_button)) {  // its right-end button
            // Takes back the last peak, but not the two limits.
            if (n_ > 2) --n_;
            show_value_box(records_.fonts, records_.display.layout, n_ - 1);
            continue;
        }
        if (std::holds_alternative<WindowClosed>(click)) return false;
        if (is_bar_command(click, "FIT")) return n_ > 2;
        // Comes after the button test above, so clicks elsewhere on the message line are ignored
        // instead of ending the command.
        if (std::holds_alternative<MessageLineClick>(click)) continue;
        return false;
    }
}

// Must run before cut_range, which measures the allowed length from the first mark.
void FitSession::order_marks() { sort_marks(marks_, percents_, n_); }

void FitSession::cut_range() {
    if (!cut_to_fit_window(marks_, n_)) return;
    services_.show("CHANNEL RANGE TOO HIGH !  => RE-ADJUSTED");
    const std::int32_t x = cut_line_column(high(), plot_.low, plot_.high, plot_.frame.x0, plot_.frame.x1);
    // Ten passes of 0.2 seconds blink the line for about two seconds, alternating white and red
    // and leaving it red.
    for (int pass = 1; pass <= 10; ++pass) {
        platform::set_colour(pass % 2 == 1 ? kWhite : kRed);
        platform::move_to(x, plot_.frame.y0 + 1);
        platform::line_to(x, plot_.frame.y1 - 1);
        delay_seconds(0.2);
    }
}

// The spectrum's own background when the view window lies inside the one it
// was defined on (one channel to spare each side); false: the linear case.
bool FitSession::choose_background(bool later_spectrum) {
    // A background defined on channels 101 to 200 still serves a view of 100 to 201, but not one
    // of 99 to 201.
    const bool inside = plot_.low >= backgrounds_.window_low[spectrum_] - 1 && plot_.high <= backgrounds_.window_high[spectrum_] + 1;
    if (!inside) {
        constexpr std::string_view text = "NO BGR HAS BEEN DEFINED. LINEAR CASE ASSUMED";
        // For a later spectrum, fit() shows its own text right after this, so the message needs
        // the wait; at the first click it can simply stay until the next one.
        if (later_spectrum)
            timed_message(services_, text);
        else
            services_.show(text);
    }
    return inside;
}

FittedPeakQuantities FitSession::fitted_peak(int peak) const {
    // Each peak owns three consecutive values and peaks count from 1, so peak 2 uses entries 3, 4
    // and 5.
    const auto value = [&](int i) { return parameters_[static_cast<std::size_t>(3 * peak - 3 + i)]; };
    return fitted_peak_quantities(value(0), value(1), value(2), low(),
                                  {plot_.calibration.a, plot_.calibration.b, plot_.calibration.c}, area_factor_);
}

float FitSession::centroid_channel(int peak) const {
    // The peak's middle value is its position counted from 1 at low(): with low() at 400, a value
    // of 12.5 means channel 411.5.
    return static_cast<float>(low()) + parameters_[static_cast<std::size_t>(3 * peak - 2)] - 1.0f;
}

bool FitSession::fit(bool improve) {
    hide_mouse_cursor();
    services_.show("PLEASE WAIT ...            NO OF ITTERATIONS =>");
    show_value_box(records_.fonts, records_.display.layout, 1);
    // Dividing by the slope turns the reference width into channels: 2.0 at a slope of 0.5 gives
    // 4. The finite test also stops a width that is not a number or a quotient that overflows.
    bool ok = plot_.calibration.b > 0.0f && std::isfinite(fit_.reference_fwhm / plot_.calibration.b);
    // chi_ enters the fit holding this start width; show_chi later prints what it holds after the
    // fit.
    chi_ = ok ? fit_.reference_fwhm / plot_.calibration.b : 0.0f;
    // A calibration without a positive slope has no FWHM in channels: the fit fails.
    if (ok) {
        // subspan(1) drops the unused entry 0, so the fit receives its marks and percentages
        // counted from 0.
        const FitMarks marks{std::span(marks_).subspan(1), std::span(percents_).subspan(1), n_};
        ok = multiplet_fit_(records_, marks, {bg_count_, background_}, parameters_, {errors_, height_width_errors_},
                            chi_, improve);
    }
    // Failure does not return earlier, so the cursor hidden above comes back on both outcomes.
    show_mouse_cursor();
    if (!ok) timed_message(services_, "GAUSS FIT FAILED");
    return ok;
}

// Cut, background, fit and display of the spectrum in hand; false when the
// fit failed and the command ends.
bool FitSession::fit_and_show(bool later_spectrum) {
    // Goes first because the background line and the fit both take their end channels from the
    // range that is left.
    cut_range();
    if (later_spectrum) linear_case_ = !choose_background(true);
    if (linear_case_) {
        // A limit can be 0 when its click carried no channel; outside 1..kChannelCount the count
        // is taken as 0 instead of being read.
        auto counts_at = [&](int ch) { return ch >= 1 && ch <= kChannelCount ? records_.spectra.work.counts[ch] : 0; };
        const LinearBackground line = linear_background_through(counts_at(low()), counts_at(high()), low(), high());
        // Two coefficients, intercept and slope, are in use; the remaining four are zeros that
        // only fill the array.
        bg_count_ = 2;
        background_ = {line.intercept, line.slope, 0.0f, 0.0f, 0.0f, 0.0f};
    } else {
        const StoredBackground stored = backgrounds_.stored(spectrum_);
        bg_count_ = stored.count;
        background_ = stored.values;
    }
    if (!fit(false)) return false;
    show_display(true);
    return true;
}

void FitSession::show_display(bool after_new_fit) {
    if (after_new_fit) {
        // Two of the marks are the limits, not peaks.
        peaks_ = n_ - 2;
        menu_drawn_ = false;
        individual_ = false;
        // Makes the results table part of the first display after a fit; a later redraw shows it
        // only while this value is still 1.
        last_button_ = 1;
    }
    draw_plot_frame(records_.fonts, surface_, records_.display, plot_view());
    draw_spectrum_curve(records_, surface_, plot_view(), colour_);
    bool asked = false;
    if (last_button_ == 1)
        asked = draw_results_table(records_, services_, surface_, plot_view(), low(), peaks_, parameters_,
                                   fit_.asymmetric_shape);
    std::array<float, kMaxFitChannels> values{};
    // Keeps the span inside the fixed array and never empty; a range of 400 to 439 gives 40
    // values.
    const auto channels = static_cast<std::size_t>(std::clamp(high() - low() + 1, 1, kMaxFitChannels));
    const std::span<float> curve(values.data(), channels);
    peaks::evaluate_background(bg_count_, background_, low(), curve);
    display::draw_background_curve(surface_, records_.display, plot_view(), low(), curve);
    draw_fitted_peaks(surface_, plot_view(),
                      {low(), high(), {bg_count_, background_}, peaks_, parameters_, fit_.asymmetric_shape},
                      FittedCurves::sum);
    const std::string name = records_.spectra.names.name[spectrum_].trimmed();
    draw_glyph_text(records_.fonts, name, static_cast<std::int32_t>(name.size()),
                    plot_.frame.x1 - 8 * static_cast<std::int32_t>(name.size()) - 16,
                    plot_.frame.y0 + records_.display.layout.h / 3);
    if (individual_) {
        draw_fitted_peaks(surface_, plot_view(),
                          {low(), high(), {bg_count_, background_}, peaks_, parameters_, fit_.asymmetric_shape},
                          FittedCurves::each_peak);
    }
    // When the table drawing reports true, the menu no longer counts as drawn, so the chi message
    // is shown again.
    if (asked) menu_drawn_ = false;
    if (!menu_drawn_) show_chi();
}

void FitSession::show_chi() const { services_.show_message(chi_message(chi_), 40); }

}  // namespace peaks
