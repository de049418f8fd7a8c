/*
 * Turns X-ray entries and peak energies into six-character plot labels and works out where they go
 * on the screen and on the printed page. PlotMapping converts channels and counts to pixels, and
 * LabelPlacer remembers the last two labels to keep neighbours apart, so its results depend on the
 * order of the calls. label_page then maps a finished placement to the page.
 */
#include "analysis/identify/core/line_labels.hpp"
#include "analysis/output/core/page_transform.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "devlib/util/records.hpp"

namespace identify {

namespace {

// Kα1, Kα2, Kβ1, Kβ2, Lα1, Lα2, Lβ1, Lβ2, Lγ1 with the code page 737 letters.
constexpr char kAlpha = '\x98', kBeta = '\x99', kGamma = '\x9A';
constexpr std::array<std::array<char, 3>, 9> kLineNames = {{
    {'K', kAlpha, '1'}, {'K', kAlpha, '2'}, {'K', kBeta, '1'}, {'K', kBeta, '2'},
    {'L', kAlpha, '1'}, {'L', kAlpha, '2'}, {'L', kBeta, '1'}, {'L', kBeta, '2'},
    {'L', kGamma, '1'},
}};

}  // namespace

// The last digit of Z picks one of ten colours: 2, 3, 7 and 9 to 15, passing over 4 to 6 and 8. Z
// = 27 gives 9, then 12, then 12 + 1 = 13.
int element_colour(int z) {
    int colour = z % 10 + 2;
    if (colour > 3) colour += 3;
    return colour + colour / 8;
}

float xray_entry_kev(const XrayLineEntry& entry) {
    return static_cast<float>(entry.energy_ev / 1000) + 0.001f * static_cast<float>(entry.energy_ev % 1000);
}

LabelText xray_label(const XrayBank& bank, const XrayLineEntry& entry) {
    const int code = std::abs(entry.code);
    const int z = code / 100;
    const int line = code % 10;
    LabelText label;
    label.text = "      ";
    if (z < 1 || z > XrayBank::kElements || line < 1 || line > XrayBank::kLines) return label;
    const std::int32_t symbol = bank.symbol_of(z);
    // The symbol packs two character codes: 70101 is 70 'F' and 101 'e'. A one-letter symbol has a
    // blank, 32, as its second.
    const char first = static_cast<char>(symbol / 1000);
    const char second = static_cast<char>(symbol % 1000);
    const auto& name = kLineNames[static_cast<std::size_t>(line - 1)];
    if (second == ' ') {
        label.text = {' ', first, ' ', name[0], name[1], name[2]};
        label.length = 5;
    } else {
        label.text = {first, second, ' ', name[0], name[1], name[2]};
        label.length = 6;
    }
    if (entry.code < 0) label.text[5] = '*';
    label.colour = element_colour(z);
    return label;
}

// Decimals are given up as the energy grows, to stay within six columns. For 661.7 the length is 2
// + 3 = 5; zero is handled apart because it has no logarithm.
LabelText peak_label(float energy_kev) {
    LabelText label;
    const float e = energy_kev;
    label.text = e < 100.0f ? rec::F(e, 6, 2) : e < 10000.0f ? rec::F(e, 6, 1) : rec::F(e, 6, 0);
    // The visible length counts the integer digits and two more, whatever the format.
    label.length = e == 0.0f ? 2 : static_cast<int>(std::log10(std::fabs(e))) + 3;
    label.colour = 15;
    return label;
}

// The added half step aims at the middle of the channel's column. With x from 0 to 640 and
// channels 1 to 101 the step is 6.4, so channel 11 gives 64 + 3.2, cut to 67.
std::int32_t PlotMapping::pixel_x(std::int32_t channel) const {
    const int span = std::max(last_channel - first_channel, 1);
    const float step = static_cast<float>(x1 - x0) / static_cast<float>(span);
    return static_cast<std::int32_t>(static_cast<float>(x0) + static_cast<float>(channel - first_channel) * step +
                                     0.5f * step);
}

// Height in pixels above y1. On a logarithmic plot counts_low and counts_span must be logarithms
// too; counts below 1 are taken as 1.
std::int32_t PlotMapping::height(std::int32_t counts) const {
    float value = static_cast<float>(counts);
    if (logarithmic) value = std::log10(static_cast<float>(std::max(counts, 1)));
    const float span = counts_span == 0.0f ? 1.0f : counts_span;
    const double off = static_cast<double>(value - counts_low) * static_cast<double>(y1 - y0) / span + 0.5;
    // Limited before the cast, because converting a double beyond the integer's range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(off, -1.0e6, 1.0e6));
}

// Screen y grows downward. A label close to the last one joins its stack, which rests on the
// tallest peak so far and rises by one inset per member. With y1 = 400, inset and row height 14,
// peaks 100 and then 90 high get tops 272 and 258.
LabelPlacement LabelPlacer::place(std::int32_t channel, std::int32_t counts, int length) {
    const std::int32_t s = geometry_.inset;
    const std::int32_t h = geometry_.row_height;
    LabelPlacement out;
    const std::int32_t x = map_.pixel_x(channel);
    const std::int32_t own = map_.height(counts);
    const bool stacked = std::abs(x - p1x_) < 48 && std::abs((map_.y1 - h - s - own) - p1y_) < 64;
    if (stacked) {
        stack_height_ = std::max(stack_height_, own);
        ++stack_count_;
    } else {
        stack_height_ = own;
        stack_count_ = 1;
    }
    // The leader line starts just above the peak and is kept inside the plot.
    std::int32_t from = map_.y1 - own - 2;
    if (from <= map_.y0) from = map_.y0 + 1;
    if (from >= map_.y1) from = map_.y1 - 1;

    std::int32_t top = map_.y1 - s * stack_count_ - h - stack_height_;
    const std::int32_t first_top = top;
    std::int32_t k = 1;
    if (stacked && std::abs(top - p1y_) < s) {
        top = p1y_ - s;
        k = 2;
    }
    // Also clears the label before last; k is 2 if the label was already lifted, so it goes higher
    // still.
    if (std::abs(x - p2x_) < 48 && std::abs(top - p2y_) <= s) top = p1y_ - s * k - k;
    // A larger y is lower on the screen, so an adjustment that moved the label down is replaced by
    // a place above the first choice.
    if (first_top < top) top = first_top - h - 1;
    if (top < map_.y0 + 2) top = map_.y0 + 2;
    if (top > map_.y1) top = map_.y1;
    // Shifted only now, since the tests above need the old positions; the limited top is what the
    // next call compares with.
    p2x_ = p1x_;
    p2y_ = p1y_;
    p1x_ = x;
    p1y_ = top;

    out.x = x;
    out.text_x = x + 4 * length - 48;
    out.top = top;
    out.line_from = from;
    out.line_to = top + (2 * h) / 3;
    return out;
}

LabelPage label_page(const LabelPlacement& placement, int length, const LabelGeometry& geometry) {
    // Shorter texts move further left: length 6 gives 16.704 + 0.5, cut to 17, and length 5 gives
    // 19.
    const auto shift = static_cast<std::int32_t>(static_cast<float>(12 - length) * 2.784f + 0.5f);
    LabelPage page;
    page.line_x = static_cast<std::int32_t>(output::kPageLabelText.x(static_cast<float>(placement.x)));
    const auto label_y = static_cast<std::int32_t>(output::kPageLabelText.y(static_cast<float>(placement.top)));
    page.text_x = page.line_x - shift;
    page.text_y = label_y;
    page.line_top = label_y - (2 * geometry.row_height) / 3;
    page.line_bottom = static_cast<std::int32_t>(output::kPageLabelStroke.y(static_cast<float>(placement.line_from)));
    return page;
}

}  // namespace identify
