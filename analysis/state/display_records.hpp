#pragma once
// What the plots and the command bar are drawn from: the slots, their windows
// and scales, the fonts, the bar's geometry and value cells.
#include <array>
#include <cstdint>

#include "analysis/state/one_based.hpp"

namespace state {

struct DisplayList {
    std::int32_t count = 0;                              // slots shown, 1..6
    OneBased<std::int16_t, kSlotCount> spectrum;         // by slot: spectrum number shown
};

struct ExpansionWindow {  // by slot; low <= high within 1..NCH
    OneBased<std::int16_t, kSlotCount> high, low;
};

// Y-scale modes of SlotViewState::scale_mode.
enum ScaleMode : std::int16_t {
    scale_linear = 1,
    scale_log = 2,
    scale_times_two = 3,
    scale_half = 4,
    scale_user_linear = 5,
    scale_user_log = 6,
};

struct SlotViewState {  // by slot
    OneBased<std::int16_t, kSlotCount> scale_mode;
    OneBased<std::int16_t, kSlotCount> zoom_exponent;
    OneBased<std::int16_t, kSlotCount> saved_low;
    OneBased<std::int16_t, kSlotCount> saved_high;  // 0: nothing saved for RET
};

struct SlotFrames {  // by slot: pixel frame left, right, top, bottom
    OneBased<std::int16_t, kSlotCount> x0, x1, y0, y1;
};

struct SlotYLimits {  // by slot: counts at the bottom and top of the plot
    OneBased<std::int32_t, kSlotCount> lower, upper;
};

// One bitmap font: 94 glyph records of 74 bytes, glyph g (1..94) for code 32+g.
struct GlyphFont {
    static constexpr int kGlyphs = 94;
    static constexpr int kRecordBytes = 74;
    static constexpr std::size_t kFileBytes = kGlyphs * kRecordBytes;  // 6956
    OneBased<std::array<std::uint8_t, kRecordBytes>, kGlyphs> glyph;
};

struct ScreenLayout {
    std::int16_t s = 0;  // small x inset (16)
    std::int16_t h = 0;  // height of one command-bar row (19)
    std::int16_t b = 0;  // left offset of the command bar (27)
    std::int16_t r = 0;  // right edge of the bar and the message line (611)
    int bar_x0() const { return b + s; }
};

// Value cells of the command bar.
enum SpinnerIndex : int {
    spinner_spectrum = 1,
    spinner_ysc = 2,
    spinner_mode = 3,
    spinner_exp = 4,
    spinner_pf = 5,
    spinner_colour = 6,
    spinner_fit = 7,
};

struct SpinnerValues {
    OneBased<std::int16_t, kSpinnerCount> value;
};

// The two bitmap fonts of the screen's texts.
struct GlyphFonts {
    GlyphFont text;  // MORVETA.FON: horizontal text at an 8-pixel pitch
    GlyphFont cell;  // MORVEKI.FON: text in 8 x 8 cells
};

// What the plots and the bar are drawn from, owned by Records.
struct DisplayRecords {
    DisplayList list;
    ExpansionWindow windows;
    SlotViewState views;
    SlotFrames frames;
    SlotYLimits y_limits;
    std::int16_t plot_mode = 0;  // 1 line, 2 points
    std::int16_t dot_size = 0;
    std::int16_t counts_title_x = 0;
    bool greek_axis_titles = false;
    bool background_drawn = false;
    ScreenLayout layout;
    SpinnerValues spinners;
};

// screen_size belongs to the screen library (devlib/screen/screen_size.hpp).

}  // namespace state
