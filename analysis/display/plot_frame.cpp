/*
 * Draws a plot's outline, its energy axis along the bottom and its counts axis on the left, each
 * part once in screen pixels and once as records in page coordinates. draw_plot_frame clears the
 * slot first, then runs the two axes, since clearing later would wipe their labels. The helpers
 * rely on the current screen colour being white and on the PostScript graphics state being black,
 * solid and one unit wide, so a step that changes either sets it back. The counts axis leaves
 * counts_title_x behind for write_postscript_axis_titles, which therefore has to run afterwards.
 */
#include "analysis/display/plot_frame.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/glyph_text.hpp"
#include "analysis/display/plot_scale.hpp"
#include "analysis/display/plot_windows.hpp"
#include "analysis/files/postscript_file.hpp"
#include "analysis/state/records.hpp"
#include "devlib/screen/pspaths.hpp"
#include "devlib/screen/screen_size.hpp"
#include "devlib/util/numeric.hpp"
#include "platform/screen.hpp"

using namespace state;
using namespace files;

namespace display {

namespace {

constexpr int kWhite = 15;
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr std::int32_t kLabelSize = 16;  // Courier 16

std::string pair_record(std::int32_t xa, std::int32_t ya, const char* opa, std::int32_t xb,
                        std::int32_t yb, const char* opb) {
    return postscript_path_item(xa, ya, opa) + postscript_path_item(xb, yb, opb);
}

// Mantissa of a step from its ratio to the power of ten below it.
float step_mantissa(double r) {
    // The ratio is rounded up, so the step never gets finer than asked: 1.5 gives 2, 3 gives 5 and
    // 7 gives 10.
    if (r > 1.0 && r < 2.0) return 2.0f;
    if (r < 5.0) return 5.0f;
    if (r < 10.0) return 10.0f;
    return 1.0f;
}

int decimal_exponent(double step) {
    // The small addend keeps an exact power of ten from truncating one decade too low when log10
    // lands just under the whole number. Truncation is towards zero, so a step of 0.5 gives 0, not
    // -1.
    return saturate_to_int32(std::log10(step) + 0.0001);
}

// Never below 1, so steps under one unit are scaled as if their decade were 1.
double power_of_ten_above_one(int k) { return k > 0 ? compute_power_of_ten(k) : 1.0; }

// Characters a label takes left of its decimals, for centring it on a tick.
int label_digits(double value, int decimals) {
    // The count includes the point and the decimals: 150 with 0 decimals gives 4 ("150."), 50 with
    // 2 gives 5 ("50.00"). The logarithm has no finite value at 0, so callers handle a zero energy
    // themselves.
    return saturate_to_int32(std::log10(std::fabs(value)) + decimals + 2);
}

// The decade labels' raised exponent digit in 12-point Courier.
void write_postscript_exponent(PageCopy& page, char digit) {
    // The move is relative to the current point, so this has to follow directly on the text that
    // shows the "10". It leaves the font at 12 points.
    write_postscript_record(page, "/Courier F" + rec::I(12, 2));
    write_postscript_record(page, "0" + rec::I(6, 2) + " rmoveto (" + std::string(1, digit) + ") show");
}

// In PostScript an energy label loses a trailing point.
void write_energy_label(PageCopy& page, const ScreenLayout& layout, std::string label, int digits, std::int32_t page_x,
                        std::int32_t page_y1) {
    // Half a character is taken as 5 units, which centres the visible part of the right-justified
    // label on page_x. For "  150." with digits 4 the shift is 40, and 35 once the point is
    // blanked. The label needs its six characters; it is a copy, so the caller's text keeps the
    // point.
    std::int32_t shift = 5 * (12 - digits);
    if (label[5] == '.') {
        label[5] = ' ';
        shift -= 5;
    }
    write_postscript_text(page, layout, label, 6, page_x - shift, page_y1 - 4, kLabelSize);
}

// The x and y members are screen pixels with y growing downwards; the q members are the same edges
// on the page with y growing upwards. Hence a bottom tick runs to y1 - 5 on the screen but to qy1
// + 5 on the page. The layout is a reference, so a Frame must not outlive the display records it
// was built from.
struct Frame {
    std::int32_t x0, x1, y0, y1;
    std::int32_t qx0, qx1, qy0, qy1;
    const ScreenLayout& layout;  // the bar row height sets the margins and the label spacing
};

// A plot near the left or right screen border is cleared up to 2 pixels from that border, any
// other by 18 pixels at the side. White on the screen becomes full cyan, magenta and yellow on the
// page, which prints dark on paper. The five path items fill one 65-character record and return to
// the starting corner.
void clear_and_outline(const DrawingSurface& surface, const Frame& f) {
    const int row = f.layout.h;
    const std::int32_t left_margin = f.x0 < 100 ? f.x0 - 2 : 18;
    const std::int32_t right_margin = f.x1 + 100 > screen_size.width ? screen_size.width - f.x1 - 2 : 18;
    platform::set_colour(0);
    platform::rectangle(platform::Fill::solid, f.x0 - left_margin, f.y0 - row / 2,
                        f.x1 + right_margin, f.y1 + row);
    platform::set_colour(kWhite);
    platform::rectangle(platform::Fill::outline, f.x0, f.y0, f.x1, f.y1);
    surface.on_page([&](PageCopy& page) {
        write_postscript_record(page, "  1 1 1 0  setcmykcolor");
        write_postscript_record(page, pair_record(f.qx0, f.qy1, " mt", f.qx1, f.qy1, " lt") +
                                pair_record(f.qx1, f.qy0, " lt", f.qx0, f.qy0, " lt") +
                                postscript_path_item(f.qx0, f.qy1, " lt"));
        write_postscript_record(page, " stroke");
    });
}

// Ticks sit on multiples of the tick step, while the two screen edges carry labels with their own
// energies. Needs a positive width and energy_range, which draw_plot_frame checks before the call.
void draw_energy_axis(const GlyphFonts& fonts, const DrawingSurface& surface, const Frame& f, std::int16_t lo,
                      std::int16_t hi, const specfiles::Calibration& calibration, double energy_range) {
    const float a = calibration.a, b = calibration.b, c = calibration.c;
    const std::int32_t width = f.x1 - f.x0;
    const int span = hi - lo;
    const double px = width / energy_range;
    const double tick = energy_tick_step(width, energy_range);

    const float e_lo = a + b * lo + c * static_cast<float>(lo) * lo;
    const float e_hi = a + b * hi + c * static_cast<float>(hi) * hi;
    int decimals = 0;
    // Decimals appear just on axes ending below 100 keV: two when a channel is narrower than 0.2
    // keV, otherwise one.
    if (e_hi < 100.0f) decimals = b < 0.2f ? 2 : 1;

    // Distance from the left edge to the next multiple of the step: with e_lo 130 and tick 50 the
    // remainder is 30, off is 20 and the first tick stands at 150. If e_lo is itself a multiple,
    // off equals the whole step.
    double off = tick - std::fmod(static_cast<double>(e_lo), tick);
    // A first tick less than one channel from the edge is moved onto it.
    if (std::fabs(off) < b) off = 0.0;
    if (e_lo < 0.0f) off = -e_lo;  // the first tick at 0 keV
    const std::int32_t ticks = saturate_to_int32((energy_range - off) / tick + 0.5);

    const int glyphs = 6;
    int digits = e_lo == 0.0f ? 2 : label_digits(e_lo, decimals);
    std::string label = energy_label(e_lo, decimals);
    // The -48 allows 8 pixels for each of the six glyphs, and 4 * digits is half the visible text,
    // so the right-justified label is centred on the edge.
    draw_glyph_text(fonts, label, glyphs, f.x0 + 4 * digits - 48, f.y1 + 2);
    // When off is a whole step, the left edge is a multiple that the loop below starts beyond, so
    // its page label is written here. With off at 0 the loop's first pass writes it.
    if (off == tick) surface.on_page([&](PageCopy& page) { write_energy_label(page, f.layout, label, digits, f.qx0, f.qy1); });

    for (std::int32_t t = 0; t <= ticks; ++t) {
        std::int32_t x = saturate_to_int32((t * tick + off) * px + f.x0 + 0.5);
        const double energy = static_cast<double>(e_lo) + off + t * tick;
        // With a quadratic term energy is not linear along the axis, so the tick goes to the
        // channel that has this energy, at width / span pixels a channel. span cannot be 0 here,
        // as the energy range would then be 0 too.
        if (std::fabs(c) > 1e-9f) {
            const std::int32_t ch = convert_energy_to_channel(a, b, c, energy);
            x = f.x0 + saturate_to_int32(static_cast<double>(width) / span * (ch - lo) + 0.5);
        }
        // The tick count is rounded and can be one too many: range 100, step 50 and off 20 give
        // 2.1, hence ticks at 20, 70 and 120, the last beyond the frame.
        if (x > f.x1) break;
        platform::line(x, f.y1, x, f.y1 - 5);
        const std::int32_t qx = postscript_page_x(x);
        surface.on_page([&](PageCopy& page) {
            write_postscript_record(page, pair_record(qx, f.qy1, " mt", qx, f.qy1 + 5, " lt"));
            write_postscript_record(page, "stroke");
        });
        digits = energy == 0.0 ? decimals + 2 : label_digits(energy, decimals);
        // Room to keep clear of the edge labels, e.g. 50 pixels for four digits without decimals.
        // A tick closer to either edge keeps its mark but gets no screen label; the page label is
        // written regardless.
        const std::int32_t gap = 10 * (digits + 1) - 5 * decimals;
        label = energy_label(energy, decimals);
        if (x - f.x0 > gap && f.x1 - x > gap) {
            draw_glyph_text(fonts, label, glyphs, x + 4 * digits - 48, f.y1 + 2);
        }
        surface.on_page([&](PageCopy& page) { write_energy_label(page, f.layout, label, digits, qx, f.qy1); });
    }

    // The right edge's label sits on the screen only.
    digits = e_hi == 0.0f ? 2 : saturate_to_int32(std::log10(std::fabs(e_hi)) + 2);
    draw_glyph_text(fonts, energy_label(e_hi, decimals), glyphs, f.x1 + 4 * digits - 48, f.y1 + 2);
}

// On a linear axis labels are small numbers to be multiplied by 10^k; on a logarithmic one they
// are decade exponents. Ticks count upwards from zero, not from ymin, so the part of an axis below
// zero carries none.
void draw_counts_axis(const GlyphFonts& fonts, const DrawingSurface& surface, state::DisplayRecords& display,
                      const Frame& f, std::int32_t ymin, std::int32_t ymax, std::int16_t mode) {
    const std::int32_t width = f.x1 - f.x0;
    const std::int32_t height = f.y1 - f.y0;
    // Taken in 64 bits because limits of opposite sign can differ by more than 32 bits hold.
    std::int64_t range = static_cast<std::int64_t>(ymax) - ymin;
    std::int32_t base = 0;
    const bool log_axis = is_log_scale(mode);
    if (ymax > 1 && log_axis) {
        std::int32_t top = 0, decades = 0;
        count_log_decades(mode, ymax, ymin, top, base, decades);
        range = decades;
    }
    // Equal limits would otherwise divide by zero in the scale.
    if (range == 0) range = 1;
    double py = static_cast<double>(height) / static_cast<double>(range);

    float mantissa = 1.0f;
    double power = 1.0;
    double zero_offset = 0.0;  // ymin in units of the step's power of ten
    std::int32_t ticks = 0;
    int k = 0;
    std::int32_t label_base = 0;
    if (log_axis) {
        ticks = static_cast<std::int32_t>(std::min<std::int64_t>(range, 1000));
        label_base = base;
    } else {
        // Aims at one step per two bar rows. With height 400, h 20 and limits 0 to 9000, n is 10
        // and s is 900; k becomes 2, power 100 and the ratio 9 rounds up to a mantissa of 10, so
        // nine ticks are labelled 10 to 90.
        const std::int32_t n = std::max(height / (2 * f.layout.h), 1);
        const std::int64_t s = std::max<std::int64_t>(1, range / n);
        k = decimal_exponent(static_cast<double>(s));
        power = power_of_ten_above_one(k);
        mantissa = step_mantissa(static_cast<double>(s) / power);
        const std::int64_t whole_steps = static_cast<std::int64_t>(static_cast<double>(range) / power);
        // From here py is pixels per power of ten, the unit in which tick values and zero_offset
        // are held.
        py = power * py;
        // A step larger than the whole range would leave no tick. Three passes suffice for the
        // largest mantissa, 10 to 5 to 2 to 1; 5 goes to 2 because halving it would leave the
        // 1-2-5 grid.
        for (int i = 0; i < 3; ++i) {
            if (whole_steps < mantissa) mantissa = mantissa == 5.0f ? 2.0f : mantissa / 2.0f;
        }
        ticks = saturate_to_int32(ymax / power / mantissa);
        zero_offset = ymin / power;
        // The zero line: limits of -100 and 100 put it halfway up. On the page it is thin, dashed
        // and blue, and width, dash and colour must be restored because they persist into later
        // strokes.
        if (ymin < 0) {
            const std::int32_t y = saturate_to_int32(f.y1 + zero_offset * py + 0.499);
            platform::set_colour(kLightBlue);
            platform::line(f.x0, y, f.x1, y);
            platform::set_colour(kWhite);
            surface.on_page([&](PageCopy& page) {
                const std::int32_t qy = postscript_page_y(y);
                write_postscript_record(page, "1 1 0 0  setcmykcolor");
                write_postscript_record(page, " 0.3 setlinewidth [3] 0 setdash ");
                write_postscript_record(page, pair_record(f.qx0, qy, " mt", f.qx1, qy, " lt"));
                write_postscript_record(page, "stroke");
                write_postscript_record(page, " 1 setlinewidth [] 0 setdash");
                write_postscript_record(page, "1 1 1 0  setcmykcolor");
            });
        }
    }
    const bool exponent_style = k > 4 || width < screen_size.width / 2;
    // Kept from before the loop so that labels are compared with the title position on entry, not
    // with one another. Tick values grow, so the last and widest label decides.
    const std::int16_t title_x_at_entry = display.counts_title_x;

    for (std::int32_t j = 1; j <= ticks; ++j) {
        const std::int32_t v = saturate_to_int32(j * mantissa);
        const std::string label = rec::I(static_cast<std::int64_t>(label_base) + v, 3);
        const std::int32_t y = saturate_to_int32(f.y1 - (v - zero_offset) * py + 0.499);
        // Skips ticks on or under the bottom line, which occur when ymin is above zero.
        if (y >= f.y1) continue;
        platform::line(f.x0, y, f.x0 + 5, y);
        const std::int32_t qy = postscript_page_y(y);
        surface.on_page([&](PageCopy& page) {
            write_postscript_record(page, pair_record(f.qx0, qy, " mt", f.qx0 + 4, qy, " lt"));
            write_postscript_record(page, "stroke");
        });
        if (log_axis) {
            draw_glyph_text(fonts, "10", 2, f.x0 - 28, y - 6);
            // The label is three wide, so index 2 is the last digit of the decade exponent.
            const std::string digit = label.substr(2, 1);
            draw_boxed_glyph_text(fonts, static_cast<std::int16_t>(f.x0 - 12), static_cast<std::int16_t>(y - 9), digit,
                                  1, 0, kLightGreen);
            platform::set_colour(kWhite);
            surface.on_page([&](PageCopy& page) {
                write_postscript_text(page, f.layout, "10", 2, f.qx0 - 28, qy + 4, kLabelSize);
                write_postscript_exponent(page, digit[0]);
            });
            // Narrower decades would crowd the marks. Mark 2 of a decade 50 pixels high lies 35
            // pixels below y (50 - 15), mark 9 just 2 pixels below.
            if (py > 30.0) {  // minor ticks fill the decade below
                for (int minor = 2; minor <= 9; ++minor) {
                    const std::int32_t ym = saturate_to_int32(y - std::log10(minor) * py + py);
                    platform::line(f.x0, ym, f.x0 + 3, ym);
                    surface.on_page([&](PageCopy& page) {
                        const std::int32_t qm = postscript_page_y(ym);
                        write_postscript_record(page, pair_record(f.qx0, qm, " mt", f.qx0 + 3, qm, " lt"));
                        write_postscript_record(page, "stroke");
                    });
                }
            }
            continue;
        }
        draw_glyph_text(fonts, label, 3, f.x0 - 28, y - 6);
        surface.on_page([&](PageCopy& page) {
            if (exponent_style) {
                write_postscript_text(page, f.layout, label, 3, f.qx0 - 32, qy + 4, kLabelSize);
                return;
            }
            // Written out in full on the page: v 90 with power 100 becomes 9000. The addend guards
            // against truncating a product just under a whole number.
            const std::string full = rec::I(saturate_to_int32((label_base + v) * power + 0.001), 6);
            write_postscript_text(page, f.layout, full, 6, f.qx0 - 61, qy + 8, kLabelSize);
            // The counts title stands left of the widest label.
            std::int16_t title_x = -24;
            // The title is placed in rotated coordinates, where a larger value lies further left.
            // "  9000" gives -44, a label filling all six places gives -24.
            if (full[0] == ' ') title_x -= 10;
            if (full[1] == ' ') title_x -= 10;
            display.counts_title_x = std::max(title_x, title_x_at_entry);
        });
    }

    // The screen labels are mantissas, so the factor is needed there whenever k is at least 1; the
    // page needs it just when its labels are mantissas too. A 32-bit counts range keeps k at 9 or
    // less, hence one digit.
    if (!log_axis && k >= 1) {
        const std::string digit(1, static_cast<char>('0' + k % 10));
        draw_glyph_text(fonts, "x 10", 4, f.x0 + 5, f.y0 + 9);
        draw_boxed_glyph_text(fonts, static_cast<std::int16_t>(f.x0 + 37), static_cast<std::int16_t>(f.y0 + 4), digit,
                              1, 0, kLightGreen);
        platform::set_colour(kWhite);
        if (exponent_style) surface.on_page([&](PageCopy& page) {
            write_postscript_text(page, f.layout, "x 10", 4, f.qx0 + 5, f.qy0 - 8, kLabelSize);
            write_postscript_exponent(page, digit[0]);
        });
    }
}

}  // namespace

std::string energy_label(double value, int decimals) {
    // Rounding before formatting settles the halves here: 0.125 with two decimals becomes 12.5,
    // then 13, then 0.13.
    const double scale = compute_power_of_ten(decimals);
    return rec::F(std::round(value * scale) / scale, 6, decimals);
}

// Both arguments must be positive. A width of 800 over 2000 keV allows 10 steps of 200 keV; 1.1 *
// 200 / 100 is 2.2, which rounds up to 5, so the step is 500 keV.
double energy_tick_step(std::int32_t width, double energy_range) {
    const std::int32_t n = std::max(width / 80, 1);
    const double s = energy_range / n;
    const double p = power_of_ten_above_one(decimal_exponent(s));
    const double px = width / energy_range;
    double tick = step_mantissa(1.1 * s / p) * p;
    // Brings a step wider than the window back towards it: over 4 keV a step of 5 becomes 2.5.
    if (tick > energy_range) tick /= 2.0;
    while (tick * px < 80.0) tick *= 10.0;  // ticks at least 80 pixels apart
    return tick;
}

void draw_plot_frame(const GlyphFonts& fonts, const DrawingSurface& surface, state::DisplayRecords& display,
                     const PlotView& view) {
    const std::int32_t x0 = view.frame.x0, x1 = view.frame.x1, y0 = view.frame.y0, y1 = view.frame.y1;
    const std::int16_t lo = view.low, hi = view.high, mode = view.scale;
    const std::int32_t ymin = view.lower, ymax = view.upper;
    const float b = view.calibration.b, c = view.calibration.c;
    const Frame frame{x0, x1, y0, y1, postscript_page_x(x0), postscript_page_x(x1),
                      postscript_page_y(y0), postscript_page_y(y1), display.layout};
    // Done before the energy check, so a window without axes still gets a cleared area and an
    // outline, and the colour is white on that path too.
    clear_and_outline(surface, frame);
    const int span = hi - lo;
    const double energy_range = (static_cast<double>(c) * span + b) * span;
    // No axes for a window without energy span (B = 0, one channel) or width.
    if (!(energy_range > 0.0) || !std::isfinite(energy_range) || x1 <= x0 || y1 <= y0) return;
    draw_energy_axis(fonts, surface, frame, lo, hi, view.calibration, energy_range);
    draw_counts_axis(fonts, surface, display, frame, ymin, ymax, mode);
    platform::set_colour(kWhite);
}

void write_postscript_axis_titles(PageCopy& page, const state::DisplayRecords& display, std::int32_t fwhm_code) {
    write_postscript_record(page, " 260 370 mt");
    write_postscript_record(page, "/Times-Roman findfont 22 scalefont setfont");
    write_postscript_record(page, " 1 1 1 0  setcmykcolor");
    write_postscript_record(page, "(E) show");
    // Lowers the subscript by 5 units; the later "1 5 rmoveto" returns to the baseline for the
    // unit.
    write_postscript_record(page, "0 -5  rmoveto");
    if (fwhm_code == 0) {
        write_postscript_record(page, "/Helvetica findfont 16 scalefont setfont");
        write_postscript_record(page, "(x) show");
    } else {
        write_postscript_record(page, "/Symbol findfont 18 scalefont setfont");
        // In the Symbol font the letter g is drawn as a gamma.
        write_postscript_record(page, "(g) show");
    }
    write_postscript_record(page, "1 5 rmoveto");
    write_postscript_record(page, "/Times-Roman findfont 22 scalefont setfont");
    write_postscript_record(page, "( (keV) ) show");
    write_postscript_record(page, " 90 rotate");
    // After the quarter turn the second coordinate runs leftwards, so a counts_title_x of -44 puts
    // the title 44 units right of the origin. The turn is undone at the end so that later records
    // find the axes upright.
    write_postscript_record(page, " 510 " + rec::I(display.counts_title_x, 4) + " mt");
    if (display.greek_axis_titles) {
        write_postscript_record(page, "/Symbol findfont 22 scalefont setfont");
        // The Symbol font draws these Latin letters as the matching Greek capitals.
        write_postscript_record(page, "(GEGONOTA) show");
        write_postscript_record(page, "/Times-Roman findfont 22 scalefont setfont");
    } else {
        write_postscript_record(page, "(COUNTS ) show");
    }
    write_postscript_record(page, " -90 rotate");
}

}  // namespace display
