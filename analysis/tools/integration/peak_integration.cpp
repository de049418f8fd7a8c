/*
 * Integrates a channel range of a spectrum above a chosen background, shows the result on the plot
 * and records it on request. integrate_region takes the click, the background choice and the
 * limits once, then repeats the work for one spectrum or for a run of them. For each spectrum it
 * loads the work counts, has integrate compute the sums and the background values, and passes both
 * to show_and_record, which draws them and handles the user's answer. The Run object carries the
 * background choice and an open PostScript file from one spectrum to the next.
 */
#include "analysis/tools/integration/peak_integration.hpp"

#include <array>
#include <string>
#include <vector>

#include "analysis/display/background_curve.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_view.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/files/peak_reports.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/peaks/core/background_models.hpp"
#include "analysis/peaks/core/integration_sums.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/identify/peak_info_panel.hpp"
#include "analysis/tools/identify/peak_labels.hpp"
#include "analysis/tools/identify/xray_lists.hpp"
#include "analysis/tools/output/postscript_open.hpp"
#include "analysis/tools/output/print_menu.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/session.hpp"

using namespace state;
using namespace display;
using namespace identify;
using namespace output;
using namespace files;

namespace {

// Where the subtracted background comes from: the stored coefficients of the spectrum, a straight
// line through the two end channels, or nothing at all.
enum class BackgroundChoice { stored = 1, linear = 0, none = -1 };

constexpr std::int32_t kHelvetica11 = 111;
// Compared with the peak's energy in keV; at or above it the X-ray request is not accepted.
constexpr float kXrayEnergyLimit = 124.0f;


// One step of the run: the plot slot, the spectrum shown in it (both counted from 1) and the
// channel window of the plot.
struct Target {
    int slot = 0, spectrum = 0;
    std::int16_t window_low = 0, window_high = 0;
};

// One spectrum's integration and what is drawn from it.
struct Region {
    // Both ends belong to the region, so low 100 and high 104 give five entries in values, with
    // values[0] standing for channel 100.
    std::int32_t low = 0, high = 0;
    std::int16_t nc = 0;
    std::array<float, 6> coefficients{};
    std::vector<float> values;  // the background at low..high
    peaks::IntegrationSums sums;
};

// The command's state across the spectra of a run.
struct Run {
    // Lives for one whole command, so a file opened at one spectrum is still open for the next and
    // collects several plots.
    Records& records;
    Services& services;
    const DrawingSurface surface;  // over the records' page copy
    BackgroundChoice choice = BackgroundChoice::linear;
    std::int16_t overlay_colour = 0;
    bool file_open = false;   // a PostScript file opened by this command is open
    bool xray_request = false;
    std::int16_t xray_button = 1;
    rec::FixedText<12> file_name{};
};

// Reads the counts from the work spectrum, so load_work_window must have run for this target
// first. The background choice was made once for the run, but stored coefficients are looked up by
// the target's own spectrum number.
Region integrate(const Target& target, std::int32_t low, std::int32_t high, const Run& run,
                 const BackgroundSet& backgrounds) {
    Region region;
    region.low = low;
    region.high = high;
    const int s = target.spectrum;
    if (run.choice == BackgroundChoice::stored) {
        region.nc = backgrounds.count[s];
        for (int k = 1; k <= 6; ++k) region.coefficients[static_cast<std::size_t>(k - 1)] = backgrounds.coefficient(k, s);
    } else {
        // Both remaining cases use two coefficients. For no subtraction they keep their initial
        // zeros; for the linear case they become the intercept and slope of the line through the
        // counts at low and high.
        region.nc = 2;
        if (run.choice == BackgroundChoice::linear) {
            const peaks::LinearBackground line =
                peaks::linear_background_through(run.records.spectra.work.counts[low],
                                                 run.records.spectra.work.counts[high], low, high);
            region.coefficients[0] = line.intercept;
            region.coefficients[1] = line.slope;
        }
    }
    peaks::BackgroundCoefficients model;
    model.values = region.coefficients;
    model.count = region.nc;
    std::vector<std::int32_t> counts, background;
    for (std::int32_t ch = low; ch <= high; ++ch) {
        counts.push_back(run.records.spectra.work.counts[ch]);
        // The background is evaluated as a whole number per channel, and the same rounded values
        // go into the sums and into the drawn curve, so the plot shows exactly what was
        // subtracted.
        background.push_back(peaks::evaluate_background(static_cast<std::int16_t>(ch), model));
        region.values.push_back(static_cast<float>(background.back()));
    }
    const Calibration cal = calibration_of(run.records.spectra.calibration, s);
    region.sums = peaks::integrate_counts(counts, background, low, {cal.a, cal.b, cal.c}).sums;
    return region;
}

// Sets the name right-aligned at 8 pixels a character, ending 16 pixels inside the frame's right
// edge: ten characters with x1 = 579 start at 579 - 80 - 16 = 483.
void draw_name_at_top(const Records& records, std::int32_t x1, std::int32_t y0) {
    const std::string name = records.spectra.current_name.trimmed();
    const auto n = static_cast<std::int32_t>(name.size());
    draw_glyph_text(records.fonts, name, 1500 + n, x1 - 8 * n - 16, y0 + 6);
}

// The file's counterpart of draw_name_at_top: the same starting x, converted from screen to page
// coordinates before the text is written.
void write_name_into_file(Records& records, std::int32_t x1, std::int32_t y0) {
    const std::string name = records.spectra.current_name.trimmed();
    const auto n = static_cast<std::int32_t>(name.size());
    const auto x = static_cast<std::int32_t>(output::kPagePoint.x(static_cast<float>(x1 - 8 * n - 16)));
    const auto y = static_cast<std::int32_t>(output::kPagePoint.y(static_cast<float>(y0 + records.display.layout.h / 3)));
    write_postscript_text(records.page, records.display.layout, name, n, x, y, kHelvetica11);
}

// The axis titles have to be written while the file is still open, hence before the close.
// Clearing file_open keeps integrate_region from finishing the same file again after its loop.
void finish_file(Run& run) {
    write_postscript_axis_titles(run.records.page, run.records.display,
                                 static_cast<std::int32_t>(run.records.fit.reference_fwhm * 4.0f));
    run.services.show("YOUR POSTSCRIPT FILE IS " + run.file_name.trimmed());
    close_postscript_file(run.records, run.services);
    run.surface.stop_mirror();
    run.file_open = false;
    delay_seconds(1.5);
}

// Steps 7 to 9 for one spectrum, repeated after COPY and ?.
void show_and_record(const Target& target, const Region& region, Run& run, bool one_plot_run, bool last) {
    const int slot = target.slot;
    const SlotFrames& frames = run.records.display.frames;
    const std::int32_t x0 = frames.x0[slot], x1 = frames.x1[slot];
    const std::int32_t y0 = frames.y0[slot], y1 = frames.y1[slot];
    const std::int16_t mode = run.records.display.views.scale_mode[slot];
    const Calibration cal = calibration_of(run.records.spectra.calibration, target.spectrum);
    const peaks::IntegrationSums& sums = region.sums;
    // In a one-plot run the successive spectra share one slot, so the frame must be drawn anew for
    // each. Otherwise the frame is already on the screen and is redrawn only after COPY, when the
    // file needs it too.
    bool redraw_frame = one_plot_run;
    for (;;) {
        std::int32_t ymin = run.records.display.y_limits.lower[slot], ymax = run.records.display.y_limits.upper[slot];
        // Replaces the slot's stored limits in the local ymin and ymax before the view is built,
        // since the frame and both curves take their vertical scale from that view.
        if (redraw_frame) compute_y_limits(run.records, mode, ymin, ymax, target.window_low, target.window_high, slot);
        const PlotView view{{x0, x1, y0, y1}, target.window_low, target.window_high, ymin, ymax, mode, cal};
        if (redraw_frame) {
            draw_plot_frame(run.records.fonts, run.surface, run.records.display, view);
            if (one_plot_run) draw_name_at_top(run.records, x1, y0);
        }
        show_peak_info(run.records, run.surface, sums.energy, sums.net, sums.error, {x0, x1, y0, y1});
        draw_spectrum_curve(run.records, run.surface, view, run.overlay_colour);
        if (run.xray_request) {
            identify::list_xray_lines_in_window(run.records.labels,
                                                {target.window_low, target.window_high, cal.a, cal.b, cal.c},
                                                sums.energy, run.xray_button, run.records.fit.reference_fwhm);
            label_lines_and_identify(run.records, run.services, run.surface, view, true);
            // The request holds for a single pass; a later COPY does not list the lines again.
            run.xray_request = false;
        }
        display::draw_background_curve(run.surface, run.records.display, view, region.low, region.values);
        if (run.surface.mirrored()) write_name_into_file(run.records, x1, y0);
        // Comes after all drawing of the pass, so a plot being mirrored is complete when the file
        // closes. For an earlier spectrum of the run the file stays open.
        if (run.file_open && last) finish_file(run);

        run.services.show("RECORD IT IN FILE ? (Y/N)");
        const bool yes = run.services.ask_yes() == YesAnswer::yes;
        if (yes) {
            append_integration_record(run.records.reports, static_cast<std::int16_t>(target.spectrum), sums.energy,
                                      sums.net, sums.error, sums.background, sums.centroid);
            run.services.show_message(" ", 1);
            return;
        }
        // A closed window answers no more: the pointer resting on a box is no click.
        if (platform::quit_requested()) {
            run.services.show_message(" ", 1);
            return;
        }
        // Mirroring lasts for one pass: it ends before the answer is examined, and only a
        // confirmed COPY below turns it on again.
        run.surface.stop_mirror();
        std::int32_t x = 0, y = 0;
        // An answer other than yes may have been a click on a command box, so the pointer position
        // now decides between COPY, the X-ray request and leaving without a record.
        const std::int32_t buttons = get_mouse_state(x, y);
        if (is_point_in_box(x, y, 555, 594, 1, 18)) {
            bool chosen = false;
            // The first COPY opens a file through the print menu, with the spectrum's name as the
            // proposed file name. Later ones find it open and merely ask for confirmation. If
            // nothing is chosen, control falls through to the end and this spectrum is done.
            if (!run.file_open) {
                run.file_name = run.records.spectra.current_name;
                chosen = output::run_print_menu(run.records, run.services, run.file_name, true);
                run.file_open = chosen;
            } else {
                chosen = choose_with_fkeys(run.records.fonts, run.records.display.layout, FkeyMenu::postscript_only)
                             .chose(2);  // F6
            }
            if (chosen) {
                run.surface.start_mirror();
                redraw_frame = true;
                // The X-ray request needs a loaded element table, a peak below the energy limit
                // and a centroid strictly inside the plot window. If one of these fails, the click
                // counts as a plain no.
                continue;
            }
        } else if (is_point_in_box(x, y, 515, 546, 1, 18) && run.records.labels.xrf_data_bank_loaded &&
                   sums.energy < kXrayEnergyLimit && sums.centroid_channel > target.window_low &&
                   sums.centroid_channel < target.window_high) {
            run.xray_request = true;
            // With no button down, as after a key press, the request is treated as button 1, which
            // lists just the lines close to the peak's energy.
            run.xray_button = static_cast<std::int16_t>(buttons == 0 ? 1 : buttons);
            continue;
        }
        run.services.show_message(" ", 1);
        return;
    }
}

}  // namespace

// Returns without drawing or recording if the first click is not on a plot or the limits are
// missing or equal. The slot and the selected spectrum are written back to the loop state as soon
// as a plot point is accepted.
void integration::integrate_region(Records& records, Services& services) {
    CommandLoopState& loop = records.loop;
    std::int16_t& loaded_count = loop.loaded_count;
    std::int32_t& current_slot = loop.current_slot;
    const bool apply_to_all = loop.apply_to_all;
    const BackgroundSet& backgrounds = loop.background_set;
    services.show("DEFINE INTEGRATION LIMITS ( OR CLICK ANY COMMAND )");
    ClickContext context{loaded_count, 2, current_slot};
    const Click click = services.read_click(ClickRequest::normal, context);
    const auto* point = std::get_if<PlotPoint>(&click);
    if (point == nullptr) return;
    current_slot = point->slot;
    std::int32_t spectrum = point->spectrum;
    const std::int32_t channel = point->channel.value_or(0);
    loop.selected_spectrum = spectrum;

    Run run{records, services, DrawingSurface(records.page)};
    run.overlay_colour = loop.overlay_base_colour;
    services.show("CANCEL BACKGROUND SUBTRACTION ? ");
    const bool cancel = services.ask_yes() == YesAnswer::yes;
    services.show_message(" ", 1);
    // Kept apart from current_slot, which the limit entry below may change; the run starts from
    // this slot and its spectrum.
    const int first_slot = current_slot;
    const int first_spectrum = records.display.list.spectrum[first_slot];
    if (cancel) {
        // The stored background is taken if the plot window lies within the window it was defined
        // for, give or take one channel at either end: a background window of 100 to 500 accepts a
        // plot of 99 to 501. The test looks at the first spectrum, and its outcome holds for the
        // whole run.
        run.choice = BackgroundChoice::none;
    } else if (records.display.windows.low[first_slot] >= backgrounds.window_low[first_spectrum] - 1 &&
               records.display.windows.high[first_slot] <= backgrounds.window_high[first_spectrum] + 1) {
        run.choice = BackgroundChoice::stored;
    } else {
        services.show("NO BGR HAS BEEN DEFINED. LINEAR CASE ASSUMED");
        run.choice = BackgroundChoice::linear;
    }

    context = {loaded_count, 3, current_slot};
    const auto limits = get_range_limits(records, {false, true, channel}, context, spectrum);
    current_slot = context.slot;
    if (!limits || limits->lo == limits->hi) return;
    const std::int32_t low = limits->lo, high = limits->hi;

    const bool one_plot = records.display.list.count <= 1;
    // Without apply_to_all there is one pass. With it, a single plot steps through the loaded
    // spectra, and several plots are each visited once.
    const int runs = !apply_to_all ? 1 : one_plot ? loaded_count : records.display.list.count;
    const std::int16_t start_low = records.display.windows.low[first_slot];
    const std::int16_t start_high = records.display.windows.high[first_slot];
    for (int k = 0; k < runs; ++k) {
        Target target;
        if (apply_to_all && one_plot) {
            target.slot = first_slot;
            // Starts at the first spectrum and wraps round: from spectrum 3 of 5 loaded, the order
            // is 3, 4, 5, 1, 2.
            target.spectrum = (first_spectrum - 1 + k) % loaded_count + 1;
            target.window_low = start_low;
            target.window_high = start_high;
            // Each end by its energy, as BGR and FIT carry their windows.
            if (k > 0 && !carry_window_ends(records.spectra.calibration, start_low, start_high, first_spectrum,
                                            target.spectrum, target.window_low, target.window_high))
                continue;
        } else {
            // The same wrap over the plots on the screen, each with its own spectrum and window.
            target.slot = (first_slot - 1 + k) % records.display.list.count + 1;
            target.spectrum = records.display.list.spectrum[target.slot];
            target.window_low = records.display.windows.low[target.slot];
            target.window_high = records.display.windows.high[target.slot];
        }
        // Every pass starts again from the limits as entered, so the conversions of one spectrum
        // do not add to those of the next.
        std::int32_t lo = low, hi = high;
        if (target.spectrum != first_spectrum) {
            map_channel_between_spectra(records.spectra.calibration, lo, target.spectrum, first_spectrum);
            map_channel_between_spectra(records.spectra.calibration, hi, target.spectrum, first_spectrum);
        }
        // A spectrum whose converted range is empty or reaches outside its plot window is passed
        // over, without ending the run.
        if (!(target.window_low <= lo && hi <= target.window_high) || lo >= hi) continue;

        // The counts and the name must be in place before the two calls below: integrate reads the
        // work counts, and show_and_record uses current_name for the plot title and the file name.
        load_work_window(records.spectra, target.spectrum, target.window_low, target.window_high);
        records.spectra.current_name = records.spectra.names.name[target.spectrum];
        highlight_value_cell(records.fonts, records.display.layout, spinner_spectrum,
                             " " + std::to_string(target.spectrum) + " ", 4);
        const Region region = integrate(target, lo, hi, run, backgrounds);
        show_and_record(target, region, run, apply_to_all && one_plot, k == runs - 1);
    }
    // A file still open here belongs to a run whose last spectrum was skipped.
    if (run.file_open) finish_file(run);
    run.surface.stop_mirror();
}
