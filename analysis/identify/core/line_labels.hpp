#pragma once
// The labels over a plot: their texts and colours, where they go (stacked
// when they crowd), their leader lines, and the same in page units.
#include <array>
#include <cstdint>
#include <string>

#include "analysis/identify/core/xray_lines.hpp"

namespace identify {

// Six characters, of which `length` are counted as visible for centring.
struct LabelText {
    std::string text;  // six characters, code page 737 Greek letters
    int length = 0;
    int colour = 0;
};

// "Fe Kα1", " U Lα1", the sixth character "*" for merged lines; coloured by Z mod 10.
LabelText xray_label(const XrayBank& bank, const XrayLineEntry& entry);
int element_colour(int z);
// The energy in six columns (F6.2 below 100 keV, F6.1 below 10000, else F6.0), white.
LabelText peak_label(float energy_kev);

// The energy of a listed line in keV as the labels compute it.
float xray_entry_kev(const XrayLineEntry& entry);

// Channels and counts of a plot to pixels, as the curve maps them. For a
// logarithmic axis counts_low and counts_span are decades and values are
// log10 of the counts (at least 1).
struct PlotMapping {
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::int32_t first_channel = 0, last_channel = 0;
    float counts_low = 0.0f, counts_span = 1.0f;
    bool logarithmic = false;
    std::int32_t pixel_x(std::int32_t channel) const;
    // Height above the bottom row of a count.
    std::int32_t height(std::int32_t counts) const;
};

struct LabelPlacement {
    std::int32_t x = 0;       // the leader line's column
    std::int32_t text_x = 0;  // left edge of the six characters
    std::int32_t top = 0;     // the label's top row
    std::int32_t line_from = 0, line_to = 0;  // leader line rows: above the curve, under the label
};

// Page units of a placed label: the text item's corner and the leader line.
struct LabelPage {
    std::int32_t text_x = 0, text_y = 0;
    std::int32_t line_x = 0, line_top = 0, line_bottom = 0;
};

struct LabelGeometry {
    std::int32_t inset = 16;      // s of the screen layout
    std::int32_t row_height = 19; // h of the screen layout
};

// Places labels in order, stacking one on the previous when they lie within
// 48 pixels across and 64 down of each other.
class LabelPlacer {
public:
    LabelPlacer(const PlotMapping& mapping, const LabelGeometry& geometry)
        : map_(mapping), geometry_(geometry) {}
    LabelPlacement place(std::int32_t channel, std::int32_t counts, int length);

private:
    PlotMapping map_;
    LabelGeometry geometry_;
    std::int32_t p1x_ = 0, p1y_ = 0, p2x_ = 0, p2y_ = 0;
    std::int32_t stack_height_ = 0;  // height of the highest count in the stack
    std::int32_t stack_count_ = 0;
};

LabelPage label_page(const LabelPlacement& placement, int length, const LabelGeometry& geometry);

}  // namespace identify
