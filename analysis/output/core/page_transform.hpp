#pragma once
// Where a screen point lands on the PostScript page: the 640 x 480 screen is
// scaled by 0.8, moved 40 points right and turned upright below screen row
// 930, so (x, y) goes to (0.8 x + 40, 0.8 (930 - y)). The variants differ only
// in the bias each kind of page item adds before its coordinates are cut to
// whole points. The arithmetic runs in float or double as the item has always
// had it, so each keeps its page position to the point.
namespace output {

struct PageTransform {
    double x_offset = 40.0;  // page x of screen column 0
    double y_offset = 0.0;   // page y of screen row 930

    // A whole-number argument is ambiguous on purpose: the caller says in
    // which type its item's position has always been computed.
    constexpr double x(double screen_x) const { return 0.8 * screen_x + x_offset; }
    constexpr double y(double screen_y) const { return 0.8 * (930.0 - screen_y) + y_offset; }
    constexpr float x(float screen_x) const { return 0.8f * screen_x + static_cast<float>(x_offset); }
    constexpr float y(float screen_y) const {
        return 0.8f * (930.0f - screen_y) + static_cast<float>(y_offset);
    }
};

// The exact mapping, for coordinates written with decimals (the fitted curves).
inline constexpr PageTransform kPageExact{40.0, 0.0};
// A page point cut to whole points after rounding: texts, lines and outlines.
inline constexpr PageTransform kPagePoint{40.5, 0.5};
// The top and bottom of a drawn box, cut half a point low so it encloses its texts.
inline constexpr PageTransform kPageBoxEdge{40.5, -0.5};
// A line label: its stroke stands one point right of the peak, its text
// baseline three points above the label's top row.
inline constexpr PageTransform kPageLabelText{41.5, 3.5};
// The lower end of a line label's stroke.
inline constexpr PageTransform kPageLabelStroke{41.5, 2.0};

}  // namespace output
