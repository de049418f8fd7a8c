/*
 * Runs the background command on the current plot, or as a walk over several plots or spectra. The
 * first click selects the way in: mark points, show the stored background, store the kept channels
 * or recall them from a file. Each spectrum then goes through marking, fitting and storing, and in
 * a walk the user's answer to each fit decides how the next spectrum gets its points. One Run
 * object carries the plot, the window and the choices between these steps, and a false or end
 * result from any step ends the whole command.
 */
#include "analysis/tools/background/background_definition.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/display/background_curve.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/command_reader.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/message_line.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/files/bgrdat_file.hpp"
#include "analysis/peaks/core/background_models.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/background/background_run.hpp"
#include "devlib/screen/input.hpp"
#include "devlib/util/shellfile.hpp"
#include "platform/session.hpp"

using namespace state;
using namespace display;
using namespace files;

namespace background::bgr {
namespace {

constexpr std::string_view kStartPrompt = "MARK UP TO 20 POINTS, CLICK [BGR] OR CLICK [RFR].  MAX ORD";
constexpr std::string_view kMarkAgainPrompt = "MARK UP TO 20 POINTS, THEN CLICK [BGR]";
// As the maximum order this value selects the step background, so polynomials stop at degree 5.
constexpr std::int16_t kStepOrder = 6;
// Both ends are inclusive; ask_correct compares the mouse x with them.
constexpr int kBgrLabelLeft = 404, kBgrLabelRight = 433;

// Any answer but yes counts as no, a click on the command bar included.
bool ask(Services& services, std::string_view question) {
    services.show(question);
    const bool yes = services.ask_yes() == YesAnswer::yes;
    return yes;
}

// The wait keeps the text readable when the caller goes on at once to draw or to show something
// else.
void show_timed(Services& services, std::string_view text) {
    services.show(text);
    delay_seconds(2.0);
}

void show_mark_again_prompt(Run& run) {
    run.services.show_message(kMarkAgainPrompt, static_cast<std::int32_t>(kMarkAgainPrompt.size()));
    show_right_button(run.records.fonts, run.records.display.layout, kCancelButton);
}

// The slot's plot as the display pass left it, made the plot worked on.
void take_plot(Run& run) {
    const int slot = run.slot;
    run.spectrum = run.records.display.list.spectrum[slot];
    const std::int16_t nch = nch_of(run, run.spectrum);
    // Low is clamped first because it is the lower bound for high, and std::clamp needs its bounds
    // in order. With nch 512 a window of 600..900 becomes 512..512. This relies on nch_of giving
    // at least 1.
    run.low = std::clamp<std::int16_t>(run.records.display.windows.low[slot], 1, nch);
    run.high = std::clamp<std::int16_t>(run.records.display.windows.high[slot], run.low, nch);
    run.lower = run.records.display.y_limits.lower[slot];
    run.upper = run.records.display.y_limits.upper[slot];
    // RET's window becomes the clamped one, not the one the slot asked for.
    run.records.display.views.saved_low[slot] = run.low;
    run.records.display.views.saved_high[slot] = run.high;
    load_work_window(run.records.spectra, run.spectrum, run.low, run.high);
    const std::string digit = " " + std::to_string(run.spectrum) + " ";
    highlight_value_cell(run.records.fonts, run.records.display.layout, spinner_spectrum, digit, 4);
}

// Frame, curve and file name of the plot worked on, for its present spectrum.
void redraw_plot(Run& run) {
    const int slot = run.slot;
    const std::int16_t mode = run.records.display.views.scale_mode[slot];
    load_work_window(run.records.spectra, run.spectrum, run.low, run.high);
    compute_y_limits(run.records, mode, run.lower, run.upper, run.low, run.high, slot);
    const Calibration cal = calibration_of(run.records.spectra.calibration, run.spectrum);
    const SlotFrames& frames = run.records.display.frames;
    const std::int32_t x0 = frames.x0[slot], x1 = frames.x1[slot];
    const std::int32_t y0 = frames.y0[slot], y1 = frames.y1[slot];
    draw_plot_frame(run.records.fonts, run.surface, run.records.display,
                    {{x0, x1, y0, y1}, run.low, run.high, run.lower, run.upper, mode, cal});
    run.records.spectra.current_name = run.records.spectra.names.name[run.spectrum];
    const std::string name = run.records.spectra.current_name.trimmed();
    const auto n = static_cast<std::int32_t>(name.size());
    // The name ends near the right edge, at 8 pixels a character plus a margin of 16: with x1 =
    // 600 a name of 10 characters starts at 600 - 80 - 16 = 504. An empty position has a blank
    // name and draws none.
    if (n > 0) draw_glyph_text(run.records.fonts, name, n, x1 - 8 * n - 16, y0 + run.records.display.layout.h / 3);
    draw_spectrum_curve(run.records, run.surface,
                        {{x0, x1, y0, y1}, run.low, run.high, run.lower, run.upper, mode, cal},
                        run.overlay_base_colour);
}

void draw_stored_background(Run& run, std::int32_t blo, std::int32_t bhi) {
    const int s = run.spectrum;
    const StoredBackground stored = run.backgrounds.stored(s);
    // Must come before the vector is sized: a negative length converted to size_t would ask for a
    // huge allocation.
    if (bhi < blo) return;
    // One value for each channel, the first for blo: 100..199 gives 100 values.
    std::vector<float> curve(static_cast<std::size_t>(bhi - blo + 1));
    peaks::evaluate_background(stored.count, stored.used(), blo, curve);
    const int slot = run.slot;
    const SlotFrames& frames = run.records.display.frames;
    const display::PlotView plot{{frames.x0[slot], frames.x1[slot], frames.y0[slot], frames.y1[slot]},
                                 run.low, run.high, run.lower, run.upper, run.records.display.views.scale_mode[slot], {}};
    // Drawing the curve hands back the upper limit, and later drawing on this plot uses that
    // value.
    run.upper = display::draw_background_curve(run.surface, run.records.display, plot, blo, curve);
}

// ---------------------------------------------------------------- fit

// True when the fit was stored and drawn; false ends the command.
bool fit_and_store(Run& run, Points& points) {
    const int s = run.spectrum;
    // Too few points delete the stored background of this spectrum, whereas a failed fit further
    // down leaves it as it was.
    if (points.count < 2) {
        run.backgrounds.count[s] = 0;
        run.backgrounds.window_low[s] = 0;
        run.backgrounds.window_high[s] = 0;
        return false;
    }
    std::array<float, 6> values{};
    std::int16_t nc = 0;
    const auto n = static_cast<std::size_t>(points.count);
    const std::span<float> x(points.x.data(), n), y(points.y.data(), n);
    // The step model does not depend on the degree limits below; it either fits the marked points
    // or is refused with a message.
    if (run.max_order == kStepOrder) {
        const peaks::StepFit step = peaks::build_step_background(x, y);
        if (!step.ok) {
            show_timed(run.services, "RIGHT SIDE OF PEAK SHOULD BE LOWER. TRY AGAIN");
            return false;
        }
        nc = peaks::step_background_count;
        values = peaks::to_coefficients(step.step);
    } else {
        // The degree is the smallest of three limits: points less one, the chosen order, and the
        // rounded square root of the mean. Eight points with sum 40 and order 5 have mean 5, whose
        // root 2.24 rounds to 2, so the fit is asked for 3 coefficients. A mean of zero or less
        // leaves only a constant.
        int degree = std::min<int>(points.count - 1, run.max_order);
        const float mean = points.sum / static_cast<float>(points.count);
        const int s_limit = mean > 0.0f ? static_cast<int>(std::sqrt(mean) + 0.5f) : 0;
        degree = std::min(degree, s_limit);
        const peaks::PolynomialFit fit =
            peaks::fit_polynomial_background(x, y, static_cast<std::int16_t>(degree + 1));
        if (fit.count == 0) return false;  // singular: the old background stays, silently
        nc = fit.count;
        values = fit.coefficients;
    }
    // Reached only after a good fit, so a failed one does not replace the channels that RET can
    // store.
    run.kept_channels = points.channels;
    // The walk may have moved to this spectrum without drawing it. The redraw also renews the y
    // limits, so it has to come before the background is drawn.
    if (run.one_plot_walk) redraw_plot(run);
    run.backgrounds.window_low[s] = run.low;
    run.backgrounds.window_high[s] = run.high;
    run.backgrounds.count[s] = nc;
    const int used = std::abs(static_cast<int>(nc));
    // The count is negative for a step background, hence the absolute value above. Unused
    // coefficients are set to zero so that none is left from an earlier fit of higher degree.
    for (int k = 1; k <= 6; ++k) run.backgrounds.coefficient(k, s) = k <= used ? values[k - 1] : 0.0f;
    draw_stored_background(run, run.low, run.high);
    return true;
}

// ---------------------------------------------------------------- the walk

enum class Next { auto_points, hand_points, end };

// "CORRECT ? (Y/N)" after a fit of an all-spectra run; may re-mark this spectrum.
Next ask_correct(Run& run, Points& points) {
    // Each turn handles one rejected fit; after a new marking and fit the question is put again.
    for (;;) {
        run.services.show_message("CORRECT ? (Y/N)", 15);
        const YesAnswer answer = run.services.ask_yes();
        // Checked after each wait for input, because closing the window also ends the wait.
        if (platform::quit_requested()) return Next::end;
        std::int32_t x = 0, y = 0;
        get_mouse_state(x, y);
        const bool on_bar = answer == YesAnswer::bar;
        // The label's columns on either row of the bar.
        if (answer == YesAnswer::yes || (on_bar && x >= kBgrLabelLeft && x <= kBgrLabelRight)) return Next::auto_points;
        // Elsewhere on the bar the fit is accepted too, but the next spectrum gets its points from
        // the user or the file as well as the template.
        if (on_bar) return Next::hand_points;
        // Wipes the rejected curve before new points are marked.
        redraw_plot(run);
        show_mark_again_prompt(run);
        const display::Click click = read_click(run, ClickRequest::normal);
        if (platform::quit_requested()) return Next::end;
        // A click on the message line gives up the new marking and walks on; the fit stored before
        // stays.
        if (std::holds_alternative<MessageLineClick>(click)) return Next::auto_points;
        const auto channel = plot_channel(click);
        if (!channel) return Next::end;
        run.hand_prompt_shown = true;
        const Source source = run.from_file ? Source::file : Source::hand;
        if (mark_points(run, points, source, *channel) == Outcome::end_command) return Next::end;
        if (!fit_and_store(run, points)) return Next::end;
    }
}

// RFR: the stored background shown again; false ends the command, and a
// hand marking asked for here sets `mark`.
bool show_stored(Run& run, bool& mark, std::int32_t& first_click) {
    run.services.show_message(" ", 1);
    const int s = run.spectrum;
    // A constant (count 1) does not qualify, and the stored window may fall one channel short at
    // either end: for a plot of 100..200 a background over 101..199 is still shown.
    const bool usable = std::abs(static_cast<int>(run.backgrounds.count[s])) > 1 && run.backgrounds.window_low[s] <= run.low + 1 &&
                        run.backgrounds.window_high[s] >= run.high - 1;
    if (usable) {
        // Clipped to both windows, so the curve is not drawn beyond the channels it was stored
        // for.
        draw_stored_background(run, std::max<std::int32_t>(run.backgrounds.window_low[s], run.low),
                               std::min<std::int32_t>(run.backgrounds.window_high[s], run.high));
        // With a single plot there is nothing to walk to, so false is the normal end here.
        if (!run.apply_to_all) return false;
        if (run.one_plot_walk) return ask(run.services, "CONTINUE ? ");
        return true;
    }
    if (!run.apply_to_all) {
        if (!ask(run.services, "NO BACKGROUND DEFINED. DEFINE IT NOW ? (Y/N)"))
            return false;
        // The click read here becomes the first marked point, which the caller passes on to
        // mark_points.
        show_mark_again_prompt(run);
        const auto channel = plot_channel(read_click(run, ClickRequest::normal));
        if (!channel) return false;
        run.hand_prompt_shown = true;
        mark = true;
        first_click = *channel;
        return true;
    }
    // With one plot the user decides whether to go on; with several plots the walk continues after
    // the message.
    if (run.one_plot_walk)
        return ask(run.services, "NO BACKGROUND DEFINED FOR THIS ONE, CONTINUE ? ");
    show_timed(run.services, "NO BACKGROUND DEFINED FOR THIS ONE");
    return true;
}

void store_channels(Services& services, const BackgroundChannels& kept_channels) {
    // Returns without asking when there are fewer than two channels, the least a fit accepts.
    if (kept_channels.count < 2) return;
    if (!ask(services, "STORE BGR CHANNELS IN A FILE? (Y/N) ")) return;
    if (!write_bgrdat(kept_channels)) show_timed(services, "BGRDAT COULD NOT BE WRITTEN");
}

// One spectrum of the walk; false ends the command.
bool work_on_spectrum(Run& run, Next& next) {
    std::int32_t first_click = run.first_click;
    Source source = Source::hand;
    if (run.opening == Opening::refresh) {
        bool mark = false;
        if (!show_stored(run, mark, first_click)) return false;
        if (!mark) return true;  // shown: on with the walk
    } else if (!run.first) {
        // After the first spectrum the points start from the template, and the previous answer
        // decides whether file or hand points follow.
        source = next == Next::auto_points ? Source::template_all
                                           : (run.from_file ? Source::template_then_file : Source::template_then_hand);
    } else if (run.opening == Opening::recall) {
        source = Source::file;
    }
    Points points;
    if (mark_points(run, points, source, first_click) == Outcome::end_command) return false;
    if (!fit_and_store(run, points)) return false;
    // Without a walk the command ends here after a successful fit, with no question asked.
    if (!run.apply_to_all) return false;
    next = ask_correct(run, points);
    return next != Next::end;
}

// The next spectrum of the walk made the one worked on.
void step_walk(Run& run, Next next) {
    run.first = false;
    if (!run.one_plot_walk) {
        // Wraps round, so a walk over three slots that starts at 2 visits 2, 3 and 1.
        run.slot = run.slot >= run.records.display.list.count ? 1 : run.slot + 1;
        run.current_slot = run.slot;
        take_plot(run);
        return;
    }
    // Wraps over the loaded spectra in the same way, all shown in the one slot.
    const int spectrum = run.spectrum >= run.loaded_count ? 1 : run.spectrum + 1;
    run.records.display.list.spectrum[run.slot] = static_cast<std::int16_t>(spectrum);
    // Mapped from the starting window each time, so that clipping on a short spectrum does not
    // narrow the window for those after it.
    std::int32_t low = run.start_low, high = run.start_high;
    map_channel_between_spectra(run.records.spectra.calibration, low, spectrum, run.first_spectrum);
    map_channel_between_spectra(run.records.spectra.calibration, high, spectrum, run.first_spectrum);
    const std::int16_t nch = nch_of(run, spectrum);
    // With nch 512 a mapped window of 30..900 becomes 30..512, and 600..900 becomes 1..512. The
    // last step keeps at least one channel when high falls below low.
    if (low < 1 || low > nch) low = 1;
    if (high > nch) high = nch;
    high = std::max(high, low);
    run.records.display.windows.low[run.slot] = static_cast<std::int16_t>(low);
    run.records.display.windows.high[run.slot] = static_cast<std::int16_t>(high);
    // Reads the spectrum and window back from the slot, so they have to be written there first.
    take_plot(run);
    // Points to be clicked, and a stored background shown, need the new
    // spectrum on the screen first.
    if (next == Next::hand_points || run.opening == Opening::refresh) redraw_plot(run);
}

// The first click: a plot point, RFR, RET or REV; the MAX ORD button steps
// the order. False when the click ends the command.
bool read_opening(Run& run) {
    run.services.show_message(kStartPrompt, static_cast<std::int32_t>(kStartPrompt.size()));
    draw_background_order_button(run.records.fonts, run.records.display.layout, run.max_order);
    for (;;) {
        run.click_mode = 2;
        const display::Click click = read_click(run, ClickRequest::normal);
        if (platform::quit_requested()) return false;
        if (std::holds_alternative<MessageLineClick>(click)) {
            if (!step_background_order(run.records.fonts, run.records.display.layout, run.max_order,
                                       click_button(click, ClickRequest::normal))) {
                return false;  // beside the button
            }
            // The order was stepped; wait for another click, as often as the user likes.
            continue;
        }
        const auto channel = plot_channel(click);
        if (channel) {
            run.opening = Opening::plot_click;
            run.first_click = *channel;
        } else if (is_bar_command(click, "RFR")) {
            run.opening = Opening::refresh;
        } else if (is_bar_command(click, "RET")) {
            run.opening = Opening::store;
        } else if (is_bar_command(click, "REV")) {
            run.opening = Opening::recall;
        } else {
            return false;
        }
        // Button 2 on a bar command asks for the walk, provided there is more than one spectrum or
        // slot to visit. A plot click does not turn it on here.
        if (!channel && click_button(click, ClickRequest::normal) == 2 && (run.loaded_count > 1 || run.records.display.list.count > 1))
            run.apply_to_all = true;
        return true;
    }
}

}  // namespace
}  // namespace background::bgr

void background::define_background(Records& records, Services& services) {
    using namespace bgr;
    CommandLoopState& loop = records.loop;
    Run run(records, services);
    std::int32_t& current_slot = loop.current_slot;
    if (!read_opening(run)) return;
    loop.apply_to_all = run.apply_to_all;
    run.click_mode = 3;
    // An empty display list still admits slot 1; other values would fail the bounds checks in
    // take_plot.
    if (current_slot < 1 || current_slot > std::max(run.records.display.list.count, 1)) return;

    run.slot = run.start_slot = current_slot;
    take_plot(run);
    // Saved after take_plot, so the start window is already clamped to the spectrum's channels.
    run.first_spectrum = run.spectrum;
    run.start_low = run.low;
    run.start_high = run.high;
    // Storing writes the channels kept from before and makes no fit.
    if (run.opening == Opening::store) {
        store_channels(run.services, run.kept_channels);
        return;
    }
    if (run.opening == Opening::recall) {
        if (!read_bgrdat(run.file)) {
            show_timed(run.services, "BGR DATAFILE MISSING OR EMPTY");
            return;
        }
        // Replaced only once the file has been read, so a missing file leaves the kept channels
        // alone.
        run.kept_channels = run.file;
        run.from_file = true;
    }
    int walk_length = 1;
    if (run.apply_to_all) {
        // One displayed slot walks through the loaded spectra, several walk through the slots:
        // four spectra in one slot give 4 rounds, three slots give 3.
        run.one_plot_walk = run.records.display.list.count == 1;
        walk_length = run.one_plot_walk ? run.loaded_count : run.records.display.list.count;
    }
    Next next = Next::auto_points;
    for (int w = 1; w <= walk_length; ++w) {
        // The first round works on the plot taken above; stepping comes before each later one.
        if (w > 1) step_walk(run, next);
        if (!work_on_spectrum(run, next)) return;
    }
    // Only a completed walk gets here and puts the starting spectrum and window back; one ended
    // midway stays on the spectrum it reached.
    if (run.one_plot_walk) {
        run.records.display.list.spectrum[run.start_slot] = static_cast<std::int16_t>(run.first_spectrum);
        run.records.display.windows.low[run.start_slot] = run.start_low;
        run.records.display.windows.high[run.start_slot] = run.start_high;
        current_slot = run.start_slot;
    }
}
