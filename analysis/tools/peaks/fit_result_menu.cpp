// The result menu of a fit, the end of the work on one spectrum and the walk
// over the further spectra of an apply-to-all fit.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/display/services.hpp"
#include "analysis/files/peak_reports.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/peaks/core/fit_record_errors.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/xray_lists.hpp"
#include "analysis/tools/output/postscript_open.hpp"
#include "analysis/tools/output/print_menu.hpp"
#include "analysis/tools/peaks/fit_session.hpp"
#include "analysis/tools/peaks/fitted_peaks.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/util/numeric.hpp"

using namespace state;
using namespace display;
using namespace identify;
using namespace output;
using namespace files;

namespace peaks {

namespace {

constexpr std::int16_t kLeftButton = 1;
constexpr int kPostScriptChoice = 2;  // F6
constexpr float kXrayLimit = 124.0f;  // keV: peaks above have no X-ray lines to label
constexpr std::int32_t kHelvetica11 = 111;


}  // namespace

// Repeats until a choice leaves the spectrum or the command. menu_drawn_ tells the menu call
// whether its buttons still stand, so a step that overwrites them has to clear it.
FitSession::Next FitSession::result_menu() {
    for (;;) {
        // Mirroring is off before the menu appears, so that the buttons stay out of the PostScript
        // page.
        surface_.stop_mirror();
        const FitMenuClick click = show_fit_result_menu(records_.fonts, records_.display.layout, !menu_drawn_);
        const std::int16_t button = click.button;
        menu_drawn_ = true;
        // A closed window ends the session as EXIT does.
        if (button == 0 || click.choice == FitMenuChoice::exit) {
            // An open PostScript file is completed here, because this way out does not pass
            // through end_of_spectrum.
            finish_postscript();
            return Next::end_command;
        }
        switch (click.choice) {
            case FitMenuChoice::view: individual_view(button); break;
            case FitMenuChoice::help:
                // Without the X-ray data bank there is nothing to label, and the choice ends the
                // work on this spectrum.
                if (!labels_.xrf_data_bank_loaded) return Next::end_of_spectrum;
                label_xray_lines(button);
                break;
            case FitMenuChoice::improve:
                // Makes button 1 the reference for individual_view, as at the start of the
                // session.
                last_button_ = 1;
                if (!fit(true)) return Next::end_command;
                menu_drawn_ = false;  // the fit's message took the buttons' place
                show_display(false);
                break;
            case FitMenuChoice::record: record_results(); return Next::end_of_spectrum;
            case FitMenuChoice::expand:
                if (expand_view(button) == Next::end_of_spectrum) return Next::end_of_spectrum;
                break;
            case FitMenuChoice::copy: copy_to_postscript(); break;
            case FitMenuChoice::none:
            case FitMenuChoice::exit: return Next::end_of_spectrum;
        }
    }
}

// Repeated clicks of one button switch between the single peaks and the normal display. A change
// of button forces individual_ to true first, so that click brings back the normal display
// whatever was shown before.
void FitSession::individual_view(std::int16_t button) {
    if (button != last_button_) individual_ = true;
    last_button_ = button;
    if (individual_) {
        individual_ = false;
        show_display(false);
    } else {
        individual_ = true;
        // The peak curves are drawn over what is on the screen; going back therefore takes a full
        // show_display.
        draw_fitted_peaks(surface_, plot_view(),
                          {low(), high(), {bg_count_, background_}, peaks_, parameters_, fit_.asymmetric_shape},
                          FittedCurves::each_peak);
    }
}

void FitSession::label_xray_lines(std::int16_t button) {
    for (int k = 1; k <= peaks_; ++k) {
        const std::int32_t c = saturate_to_int32(centroid_channel(k));
        const float e = plot_.calibration.a + plot_.calibration.b * static_cast<float>(c) + plot_.calibration.c * static_cast<float>(c) * static_cast<float>(c);
        if (e > kXrayLimit || c < plot_.low || c > plot_.high) continue;
        identify::list_xray_lines_in_window(
            labels_, {plot_.low, plot_.high, plot_.calibration.a, plot_.calibration.b, plot_.calibration.c}, e, button,
            fit_.reference_fwhm);
        label_lines_and_identify(records_, services_, surface_, plot_view(), true);
    }
}

// Appends one report record per fitted peak. Date and CHI are set once before the loop, so the
// peaks of one fit share them.
void FitSession::record_results() {
    FitResultRecord record;
    format_date_time(record.date_time);
    record.chi = chi_;
    const EnergyCalibration calibration{plot_.calibration.a, plot_.calibration.b, plot_.calibration.c};
    for (int k = 1; k <= peaks_; ++k) {
        const float w = parameters_[static_cast<std::size_t>(3 * k - 1)];
        const FittedPeakQuantities peak = fitted_peak(k);
        // Overwritten on every pass, so the last peak's channel is what remains for the
        // calibration.
        calibration_peak_channel_ = peak.channel;
        record.channel = peak.channel;
        record.net_area = saturate_to_int32(peak.area);
        record.energy = peak.energy_kev;
        record.fwhm = peak.fwhm_kev;
        const auto b = static_cast<float>(background_at(saturate_to_int32(peak.channel + 1.5f), bg_count_, background_));
        // Background counts under the peak, taken as flat over 6w + 1 channels: w = 2 and b = 50
        // give 600 + 50 = 650. The error calculation below reads this value, so it has to be set
        // first.
        record.background = saturate_to_int32(6.0f * w * b + b);
        // Parameters lie three to a peak, with the centroid second: for peak 2 its error is at
        // index 4 and its height x width error at index 1.
        const PeakFitErrors errors{errors_[static_cast<std::size_t>(3 * k - 2)],
                                   height_width_errors_[static_cast<std::size_t>(k - 1)]};
        const FittedPeakErrors recorded =
            fitted_peak_errors(peak, calibration, area_factor_, errors, record.background, peaks_);
        record.centroid_error = recorded.centroid_kev;
        record.area_error = recorded.area;
        append_peak_report_record(reports_, static_cast<std::int16_t>(spectrum_), format_fit_result_record(record));
    }
}

// The left button asks for new limits; another button goes back to the window stored for the slot.
// plot_ changes only once both limits are known, and the work spectrum is refilled before the
// redraw.
FitSession::Next FitSession::expand_view(std::int16_t button) {
    if (button != kLeftButton) {
        const ExpansionWindow& windows = records_.display.windows;
        // The stored window is already on display, so a redraw would change nothing.
        if (windows.low[slot_] == plot_.low && windows.high[slot_] == plot_.high) return Next::menu;
        plot_.low = windows.low[slot_];
        plot_.high = windows.high[slot_];
        fill_work_spectrum();
        show_display(false);
        return Next::menu;
    }
    services_.show("DEFINE EXPANSION LIMITS");
    menu_drawn_ = false;
    // The slot's stored window is set to the range now on the screen while the click is read,
    // which may differ after an earlier expansion. The old ends are kept for putting back.
    const std::int16_t saved_low = records_.display.windows.low[slot_];
    const std::int16_t saved_high = records_.display.windows.high[slot_];
    records_.display.windows.low[slot_] = plot_.low;
    records_.display.windows.high[slot_] = plot_.high;
    ClickContext context{loaded_count_, 2, slot_};
    const Click click = services_.read_click(ClickRequest::normal, context);
    const auto* point = std::get_if<PlotPoint>(&click);
    // A click that is no plot point cancels the expansion: the stored window returns, plot_ stays
    // as it was, and CHI is shown again in place of the prompt.
    if (point == nullptr) {
        records_.display.windows.low[slot_] = saved_low;
        records_.display.windows.high[slot_] = saved_high;
        show_chi();
        return Next::menu;
    }
    slot_ = point->slot;
    std::int32_t active = point->spectrum;
    context = {loaded_count_, 3, slot_};
    // The click just read already supplies the first limit, channel 0 standing in when it carried
    // none.
    const auto limits = get_range_limits(records_, {false, true, point->channel.value_or(0)}, context, active);
    slot_ = context.slot;
    if (!calibration_) {
        records_.display.windows.low[slot_] = saved_low;
        records_.display.windows.high[slot_] = saved_high;
    }
    if (!limits) return Next::end_of_spectrum;
    plot_.low = static_cast<std::int16_t>(limits->lo);
    plot_.high = static_cast<std::int16_t>(limits->hi);
    fill_work_spectrum();
    show_display(false);
    return Next::menu;
}

// The first copy goes through the print menu, which opens the file; later copies add to the same
// file after a confirming F6. A refusal leaves postscript_opened_ unchanged, so the next attempt
// asks the same question.
void FitSession::copy_to_postscript() {
    menu_drawn_ = false;  // the print menu's questions take the message line
    if (!postscript_opened_) {
        // A local copy, so the print menu cannot alter the spectrum's own name.
        rec::FixedText<12> name = records_.spectra.names.name[spectrum_];
        if (!output::run_print_menu(records_, services_, name, true)) {
            services_.show_message(" ", 1);
            return;
        }
        postscript_opened_ = true;
    } else {
        if (!choose_with_fkeys(records_.fonts, records_.display.layout, FkeyMenu::postscript_only)
                 .chose(kPostScriptChoice)) {
            services_.show_message(" ", 1);
            return;
        }
    }
    // The display is drawn a second time just to send it to the page; the mirror is on for this
    // redraw and the name, then off again.
    surface_.start_mirror();
    show_display(false);
    const std::string name = records_.spectra.names.name[spectrum_].trimmed();
    const auto length = static_cast<std::int32_t>(name.size());
    // Right-aligned at 8 pixels a character with a margin of 16: ten characters in a frame ending
    // at x1 = 900 start at 900 - 80 - 16 = 804, before the conversion to page points.
    write_postscript_text(records_.page, records_.display.layout, name, length,
                          static_cast<std::int32_t>(output::kPagePoint.x(double(plot_.frame.x1 - 8 * length - 16))),
                          static_cast<std::int32_t>(output::kPagePoint.y(double(plot_.frame.y0 + records_.display.layout.h / 3))),
                          kHelvetica11);
    surface_.stop_mirror();
}

// May be called more than once, since the flag makes a second call do nothing. Axis titles have to
// be written before the file is closed.
void FitSession::finish_postscript() {
    if (!postscript_opened_) return;
    write_postscript_axis_titles(records_.page, records_.display, saturate_to_int32(fit_.reference_fwhm * 4.0f));
    const std::string text = "YOUR POSTSCRIPT FILE IS " + postscript_file_path(records_.page).filename().string();
    services_.show(text);
    close_postscript_file(records_, services_);
    postscript_opened_ = false;
}

// While an apply-to-all over the listed slots has spectra left, the PostScript file stays open for
// them. In the all-loaded case it is finished after each spectrum, and the answer is true even
// after the last one; next_spectrum then ends the walk.
bool FitSession::end_of_spectrum() {
    services_.show_message(" ", 1);
    if (apply_to_all_ && !all_loaded_ && ispec_ < spectra_to_do_) return true;
    finish_postscript();
    return all_loaded_;
}

// The next spectrum that the saved marks fit into; false when none is left.
bool FitSession::next_spectrum() {
    // Skipped spectra count too. ispec_ starts at 1 for the spectrum already fitted, so with 3 to
    // do at most two more are tried.
    while (++ispec_ <= spectra_to_do_) {
        if (take_next_spectrum()) return true;
    }
    return false;
}

// Moves on to the next spectrum or slot and carries the first spectrum's marks over. False means
// that the window or the marks do not fit; the members are changed by then, and next_spectrum
// simply goes on from there.
bool FitSession::take_next_spectrum() {
    if (all_loaded_) {
        // Wraps in 1-based numbering: with 5 loaded, 4 is followed by 5 and 5 by 1. The slots
        // below wrap the same way.
        spectrum_ = spectrum_ % loaded_count_ + 1;
        if (!carry_window_ends(records_.spectra.calibration, first_view_low_, first_view_high_, first_spectrum_,
                               spectrum_, plot_.low, plot_.high))
            return false;
    } else {
        slot_ = slot_ % records_.display.list.count + 1;
        spectrum_ = records_.display.list.spectrum[slot_];
        plot_.low = records_.display.windows.low[slot_];
        plot_.high = records_.display.windows.high[slot_];
    }
    take_slot_frame();
    plot_.upper = records_.display.y_limits.upper[slot_];
    take_calibration();
    n_ = peaks_ + 2;  // as many marks as the previous fit kept after its cut
    marks_ = saved_marks_;  // the start heights stay with their marks
    for (int k = 1; k <= n_; ++k) {
        // Mapping starts from the saved marks of the first spectrum, not from the previous one's,
        // so rounding does not build up along the walk.
        std::int32_t ch = saved_marks_[static_cast<std::size_t>(k)];
        map_channel_between_spectra(records_.spectra.calibration, ch, spectrum_, first_spectrum_);
        marks_[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(std::clamp<std::int32_t>(ch, INT16_MIN, INT16_MAX));
    }
    // high() reads the mark at n_, so n_ and the marks must be set before this test.
    if (low() < plot_.low || high() > plot_.high) return false;
    fill_work_spectrum();
    if (all_loaded_) {
        compute_y_limits(records_, plot_.scale, plot_.lower, plot_.upper, plot_.low, plot_.high, slot_);
        show_spectrum_number();
        const std::string name = records_.spectra.names.name[spectrum_].trimmed();
        draw_glyph_text(records_.fonts, name, static_cast<std::int32_t>(name.size()),
                        plot_.frame.x1 - 8 * static_cast<std::int32_t>(name.size()) - 16, plot_.frame.y0 + 6);
    }
    return true;
}

}  // namespace peaks
