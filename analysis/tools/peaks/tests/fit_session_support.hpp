#pragma once
// Shared set-up of the FIT command tests: a Co-60 spectrum on a germanium
// detector made by the test itself (two Gaussian lines on a sloping
// background, counts integrated over each channel), one plot slot showing it,
// and the screen positions of the cells, buttons and channels to click.
#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/app/display_pass.hpp"
#include "analysis/display/command_bar.hpp"
#include "analysis/display/plot_curve.hpp"
#include "analysis/display/plot_frame.hpp"
#include "analysis/display/screen_services.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/display/tests/text_lines.hpp"
#include "analysis/files/peak_reports.hpp"
#include "analysis/state/records.hpp"
#include "analysis/tools/peaks/fit_command.hpp"

namespace fit_test {

using namespace peaks;

struct Line {
    double energy;  // keV
    double counts;  // in the whole peak
};
inline constexpr Line kCo60[2] = {{1173.228, 20000.0}, {1332.492, 18000.0}};
inline constexpr double kFwhmKev = 1.9;

struct SpectrumSpec {
    const char* name = "CO60.DAT";
    float a = 0.0f, b = 0.5f;
    std::int16_t nch = 4096;
};

inline double background_counts(double energy) { return 150.0 - 0.01 * (energy - 1100.0); }

inline double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// Counts of channel ch: each line's share of the bin ch - 0.5 .. ch + 0.5.
inline std::int32_t simulated_counts(const SpectrumSpec& spec, int ch) {
    const double energy = spec.a + spec.b * ch;
    double value = background_counts(energy);
    const double sigma = kFwhmKev / 2.354820045 / spec.b;
    for (const Line& line : kCo60) {
        const double mu = (line.energy - spec.a) / spec.b;
        value += line.counts * (normal_cdf((ch + 0.5 - mu) / sigma) - normal_cdf((ch - 0.5 - mu) / sigma));
    }
    return static_cast<std::int32_t>(std::lround(value));
}

using text_lines::lines_of;

inline double line_channel(const SpectrumSpec& spec, int line) { return (kCo60[line].energy - spec.a) / spec.b; }

inline void load_spectrum(state::Records& records, int position, const SpectrumSpec& spec) {
    for (int ch = 1; ch <= spec.nch; ++ch) records.spectra.counts.at(position, ch) = simulated_counts(spec, ch);
    records.spectra.calibration.a[position] = spec.a;
    records.spectra.calibration.b[position] = spec.b;
    records.spectra.calibration.c[position] = 0.0f;
    records.spectra.calibration.nch[position] = spec.nch;
    records.spectra.names.name[position].assign(spec.name);
    // As START ANALYSIS does.
    files::open_peak_report(records.spectra, records.reports, static_cast<std::int16_t>(position));
}

// One slot showing spectrum 1 in the window lo..hi, drawn as the display pass leaves it.
inline void show_single_slot(state::Records& records, std::int16_t lo, std::int16_t hi, int loaded) {
    state::CommandLoopState& loop = records.loop;
    loop.loaded_count = static_cast<std::int16_t>(loaded);
    loop.current_slot = 1;
    loop.current_spectrum = 1;
    records.display.list.count = 1;
    records.display.list.spectrum[1] = 1;
    records.display.windows.low[1] = lo;
    records.display.windows.high[1] = hi;
    records.display.views.scale_mode[1] = state::scale_linear;
    const app::SlotFrame f = app::slot_frame_geometry(records.display.layout, 1, 1);
    records.display.frames.x0[1] = static_cast<std::int16_t>(f.x0);
    records.display.frames.x1[1] = static_cast<std::int16_t>(f.x1);
    records.display.frames.y0[1] = static_cast<std::int16_t>(f.y0);
    records.display.frames.y1[1] = static_cast<std::int16_t>(f.y1);
    std::int32_t largest = 0;
    for (int ch = lo; ch <= hi; ++ch) {
        records.spectra.work.counts[ch] = records.spectra.counts.at(1, ch);
        largest = std::max(largest, records.spectra.work.counts[ch]);
    }
    records.display.y_limits.lower[1] = 0;
    records.display.y_limits.upper[1] = static_cast<std::int32_t>(1.2 * largest);
    records.fit.reference_fwhm = static_cast<float>(kFwhmKev);
    records.display.spinners.value[state::spinner_fit] = 1;
    const display::PlotView view{f, lo, hi, 0, records.display.y_limits.upper[1], state::scale_linear,
                                 {records.spectra.calibration.a[1], records.spectra.calibration.b[1], 0.0f}};
    const display::DrawingSurface surface(records.page);
    display::draw_plot_frame(records.fonts, surface, records.display, view);
    display::draw_spectrum_curve(records, surface, view, 11);
}

// The started screen showing the simulated spectrum 1 alone in lo..hi.
inline void show_simulated_spectrum(state::Records& records, std::int16_t lo, std::int16_t hi) {
    headless_test::start_display(records.display);
    load_spectrum(records, 1, SpectrumSpec{});
    show_single_slot(records, lo, hi, 1);
}

// A second slot under the first (two slots displayed) showing spectrum 2 in lo..hi.
inline void show_second_slot(state::Records& records, std::int16_t lo, std::int16_t hi, std::int32_t upper) {
    records.display.list.count = 2;
    records.display.list.spectrum[2] = 2;
    for (int slot = 1; slot <= 2; ++slot) {
        const app::SlotFrame f = app::slot_frame_geometry(records.display.layout, 2, slot);
        records.display.frames.x0[slot] = static_cast<std::int16_t>(f.x0);
        records.display.frames.x1[slot] = static_cast<std::int16_t>(f.x1);
        records.display.frames.y0[slot] = static_cast<std::int16_t>(f.y0);
        records.display.frames.y1[slot] = static_cast<std::int16_t>(f.y1);
    }
    records.display.views.scale_mode[2] = state::scale_linear;
    records.display.y_limits.lower[2] = 0;
    records.display.y_limits.upper[2] = upper;
    records.display.windows.low[2] = lo;
    records.display.windows.high[2] = hi;
}

// The FIT command as the handler calls it: n the number of loaded spectra, or
// in a calibration pass the number of the point. Returns n, negated when the
// command asks for the slot to be redrawn.
inline std::int16_t run_fit(state::Records& records, bool apply_to_all, std::int16_t n,
                            const peaks::MultipletFit& multiplet_fit = peaks::fit_multiplet_over_work) {
    records.loop.overlay_base_colour = 11;
    records.loop.apply_to_all = apply_to_all;
    display::ScreenServices services(records);
    return peaks::fit_peaks(records, services, multiplet_fit).redraw_slot ? static_cast<std::int16_t>(-n) : n;
}
inline std::int16_t run_fit(state::Records& records, bool apply_to_all) {
    return run_fit(records, apply_to_all, records.loop.loaded_count);
}

// Screen column of a channel in the single slot's frame (x0 68, x1 579).
inline int column_of(int channel, int lo, int hi) {
    return 68 + static_cast<int>(std::lround(static_cast<double>(channel - lo) * 511.0 / (hi - lo)));
}
inline std::string click_channel(int channel, int lo, int hi, const char* how = "click") {
    return std::string(how) + " " + std::to_string(column_of(channel, lo, hi)) + " 300\n";
}

// Middle of a command cell of the bar (row 1 or 2, bounds cell number).
inline std::string click_cell(int bounds_cell, int row) {
    display::BarCellBounds bounds;
    display::build_bar_cell_bounds(bounds);
    const int x = 43 + (bounds.bound(bounds_cell) + bounds.bound(bounds_cell + 1)) / 2;
    return "click " + std::to_string(x) + " " + std::to_string(row == 1 ? 10 : 29) + "\n";
}
inline std::string click_fit_cell() { return click_cell(17, 1); }

inline const std::string kRecord = "click 385 461\n", kExit = "click 565 461\n", kView = "click 245 461\n",
                         kViewRight = "rclick 245 461\n", kImprove = "click 493 461\n", kExpCell = "click 258 10\n",
                         kExpCellRight = "rclick 258 10\n", kCopyCell = "click 575 10\n";

}  // namespace fit_test
