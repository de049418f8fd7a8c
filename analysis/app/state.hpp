#pragma once
// The analysis program's shared records. Everything lives for the whole run in
// fixed-size globals; nothing is allocated per command.
//
// Indexes are 1-based everywhere, as the file layouts and formulas count them.
// A spectrum number (1-6) is a load position of the spectrum panel; a slot
// (1-6) is a position in display_list. Arrays "by slot" and "by spectrum"
// below say which of the two indexes them. Every indexed access is
// bounds-checked (std::out_of_range), so a wrong index is a loud fault rather
// than a silent write into a neighbouring record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "devlib/screen/screen_size.hpp"
#include "devlib/util/records.hpp"

inline constexpr int kSpectrumCount = 6;   // load positions of the spectrum panel
inline constexpr int kSlotCount = 6;       // display slots
inline constexpr int kChannelCount = 4096; // channels of one spectrum
inline constexpr int kSpinnerCount = 7;

// A fixed array indexed from 1 to N with bounds checks.
template <typename T, std::size_t N>
class OneBased {
public:
    T& operator[](int index) { return items_.at(checked(index)); }
    const T& operator[](int index) const { return items_.at(checked(index)); }
    static constexpr int size() { return static_cast<int>(N); }
    void fill(const T& value) { items_.fill(value); }
    std::span<T, N> all() { return items_; }
    std::span<const T, N> all() const { return items_; }
    bool operator==(const OneBased&) const = default;

private:
    static std::size_t checked(int index) {
        if (index < 1 || index > static_cast<int>(N)) throw std::out_of_range("index outside 1..N");
        return static_cast<std::size_t>(index - 1);
    }
    std::array<T, N> items_{};
};

// ---------------------------------------------------------------- spectra

// Counts of the six loaded spectra; the spectrum number varies fastest in
// storage, so (s, x) is the (6(x-1)+s)-th value of raw().
class SpectrumCounts {
public:
    std::int32_t& at(int spectrum, int channel) { return values_.at(offset(spectrum, channel)); }
    std::int32_t at(int spectrum, int channel) const { return values_.at(offset(spectrum, channel)); }
    std::span<std::int32_t> raw() { return values_; }
    std::span<const std::int32_t> raw() const { return values_; }
    void clear() { values_.fill(0); }

private:
    static std::size_t offset(int spectrum, int channel);
    std::array<std::int32_t, kSpectrumCount * kChannelCount> values_{};
};

// E = a + b x + c x^2 (keV) and the channel count, by spectrum number.
struct SpectrumCalibration {
    OneBased<float, kSpectrumCount> a, b, c;
    OneBased<std::int16_t, kSpectrumCount> nch;
};

using SpectrumName = rec::FixedText<12>;

struct SpectrumNames {
    OneBased<SpectrumName, kSpectrumCount> name;  // blank: position empty
};

// From the spectrum file's trailer, by spectrum number.
struct AcquisitionInfo {
    OneBased<std::int32_t, kSpectrumCount> live_time;  // seconds
    OneBased<rec::FixedText<11>, kSpectrumCount> start; // DD-MM/HH:MM
};

// ---------------------------------------------------------------- display

// Counts of the window being drawn or analysed; element x holds channel x.
struct WorkSpectrum {
    OneBased<std::int32_t, kChannelCount> counts;
};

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

// ---------------------------------------------------------------- analysis

struct FwhmFlags {
    bool fixed = false;   // every width kept at the reference value ("*")
    bool common = false;  // one common width ("@")
};

struct BackgroundPoints {
    std::int32_t count = 0;
    OneBased<std::int32_t, 20> channel;
};

// A 54 x 54 matrix of 64-bit reals, element (i, j) in column-major order as the
// matrix inversion expects (leading dimension 54).
class FitMatrix {
public:
    static constexpr int kOrder = 54;
    double& at(int row, int column) { return values_.at(offset(row, column)); }
    double at(int row, int column) const { return values_.at(offset(row, column)); }
    std::span<double> raw() { return values_; }
    std::span<const double> raw() const { return values_; }

private:
    static std::size_t offset(int row, int column);
    std::array<double, kOrder * kOrder> values_{};
};

struct FitMatrices {
    FitMatrix matrix, saved;
};

struct WidthBounds {
    float smallest = 0.0f, largest = 0.0f;
};

// 4096 16-bit elements shared by the peak search (count, then positions in
// tenths of a channel, unsigned so channels up to 4096 fit; the filter values
// stay behind the positions) and, from element 2001 on, the X-ray line table.
class PeakSearchBuffer {
public:
    static constexpr int kSize = 4096;
    static constexpr int kXrayTableStart = 2001;
    static constexpr int kMaxXrayEntries = 698;

    // Raw element access, signed (filter values, the X-ray table).
    std::int16_t element(int index) const;
    void set_element(int index, std::int16_t value);

    // The peak list: element 1 the count, then the positions.
    int peak_count() const { return element(1); }
    void set_peak_count(int count);
    std::uint16_t position_tenths(int peak) const;  // peak 1..count
    void set_position_tenths(int peak, std::uint16_t tenths);

    // The X-ray line table: element 2001 the entry count, entry i in
    // elements 2003 + 3(i-1) .. 2005 + 3(i-1).
    int xray_count() const { return element(kXrayTableStart); }
    void set_xray_count(int count);
    struct XrayEntry {
        std::int16_t kev_quotient = 0;   // energy in eV div 1000
        std::int16_t ev_remainder = 0;   // energy in eV mod 1000
        std::int16_t line_code = 0;      // 100 Z + 10 g + l, negative for merged lines
    };
    XrayEntry xray_entry(int entry) const;
    void set_xray_entry(int entry, XrayEntry value);

    void clear() { values_.fill(0); }

private:
    static std::size_t offset(int index);
    std::array<std::uint16_t, kSize> values_{};
};

// X-ray table of the elements Z = 1..92, ten columns each (column 1 the symbol
// code, 2..10 the line energies in eV). Read through (z, column) only.
class XrfDataBank {
public:
    static constexpr int kElements = 92;
    static constexpr int kColumns = 10;
    std::int32_t at(int z, int column) const { return values_.at(offset(z, column)); }
    std::int32_t& at(int z, int column) { return values_.at(offset(z, column)); }
    void clear() { values_.fill(0); }

private:
    static std::size_t offset(int z, int column);
    std::array<std::int32_t, kElements * kColumns> values_{};  // element number varies fastest
};

struct AnnotationSizes {
    std::int16_t label_size = 0, text_size = 0;
};

// One bitmap font: 94 glyph records of 74 bytes, glyph g (1..94) for code 32+g.
struct GlyphFont {
    static constexpr int kGlyphs = 94;
    static constexpr int kRecordBytes = 74;
    static constexpr std::size_t kFileBytes = kGlyphs * kRecordBytes;  // 6956
    OneBased<std::array<std::uint8_t, kRecordBytes>, kGlyphs> glyph;
};

// ---------------------------------------------------------------- screen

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

// ---------------------------------------------------------------- command loop

using CommandCode = rec::FixedText<4>;  // three characters and a blank

// Background definitions of the loaded spectra, by spectrum number.
struct BackgroundSet {
    // coefficient(k, s): coefficient k (1..6) of spectrum s; s varies fastest.
    float& coefficient(int k, int spectrum) { return coefficients_.at(offset(k, spectrum)); }
    float coefficient(int k, int spectrum) const { return coefficients_.at(offset(k, spectrum)); }
    std::span<float> raw_coefficients() { return coefficients_; }
    OneBased<std::int16_t, kSpectrumCount> count;  // 0 none, 1..6 polynomial, -6 step
    OneBased<std::int16_t, kSpectrumCount> window_low, window_high;

private:
    static std::size_t offset(int k, int spectrum);
    std::array<float, 6 * kSpectrumCount> coefficients_{};
};

// Drawing parameters of the slot last drawn by the display pass.
struct SlotDrawParams {
    std::int16_t window_low = 0, window_high = 0;
    std::int32_t counts_lower = 0, counts_upper = 0;
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::int16_t slot = 0, spectrum = 0;
};

// StartStatus values other than a key code.
inline constexpr std::int16_t kStartFontsMissing = -1;
inline constexpr std::int16_t kStartNoMouse = -3;
inline constexpr std::int16_t kStartLoadFailed = 0;

struct CommandLoopState {
    std::int16_t start_status = 0;
    bool spectrum_given = false;
    std::int16_t loaded_count = 0;
    std::int16_t report_count = 0;
    CommandCode command_code;
    std::int16_t mouse_button = 0;
    std::int32_t current_slot = 0;
    std::int32_t selected_spectrum = 0;
    std::int32_t current_spectrum = 0;
    std::int16_t click_mode = 0;
    std::int32_t click_channel = 0;
    bool click_in_plot = false;
    bool message_line_click = false;
    bool apply_to_all = false;
    std::int16_t redraw_scope = 0;  // 0 all, 1 current slot, 2 newest slot
    bool overlay_mode = false;
    bool multi_display = false;
    std::int32_t overlay_count = 0;
    OneBased<std::int16_t, kSpectrumCount> overlay_members;  // by spectrum
    bool overlay_add_only = false;
    OneBased<bool, kSlotCount> peak_search_request;          // by slot
    bool peak_search_keep = false;
    bool pf_cell_lit = false;
    OneBased<std::int16_t, kSlotCount> slot_curve_colours;   // by slot
    std::int16_t overlay_base_colour = 0;
    OneBased<std::int16_t, kSlotCount> slot_expansion_choice;  // by slot
    std::int16_t scale_mode_in_use = 0;
    std::int16_t keep_message = 0;
    bool help_shown = false;
    std::int16_t help_click_button = 0;
    std::int16_t text_annotation_count = 0;
    std::int16_t peak_label_count = 0;
    rec::FixedText<12> output_file_name;
    rec::FixedText<100> message_buffer;
    rec::FixedText<3> selector_cell_text;
    OneBased<std::int16_t, kSpectrumCount> curve_highlight;  // by spectrum
    BackgroundSet background_set;
    bool xray_label_request = false;
    SlotDrawParams slot_draw_params;
};

// ---------------------------------------------------------------- the globals

extern SpectrumCounts spectrum_counts;
extern SpectrumCalibration spectrum_calibration;
extern SpectrumNames spectrum_names;
extern SpectrumName current_spectrum_name;
extern AcquisitionInfo acquisition_info;

extern WorkSpectrum work_spectrum;
extern DisplayList display_list;
extern ExpansionWindow expansion_window;
extern SlotViewState slot_view_state;
extern SlotFrames slot_frames;
extern SlotYLimits slot_y_limits;
extern std::int16_t plot_mode;          // 1 line, 2 points
extern std::int16_t dot_size;
extern std::int16_t counts_title_x;
extern bool greek_axis_titles;
extern bool background_drawn;
extern bool postscript_active;
extern bool postscript_landscape;
extern float name_label_page_scale;     // screen to page for the PostScript file-name labels

extern float reference_fwhm;            // keV
extern FwhmFlags fwhm_flags;
extern bool asymmetric_shape;
extern float calibration_peak_channel;
extern std::int16_t max_background_order;
extern BackgroundPoints background_points;
extern FitMatrices fit_matrices;
extern WidthBounds width_bounds;
extern PeakSearchBuffer peak_search_buffer;
extern bool xrf_data_bank_loaded;
extern XrfDataBank xrf_data_bank;
extern AnnotationSizes annotation_sizes;
extern GlyphFont text_glyph_font;       // MORVETA.FON: horizontal text at an 8-pixel pitch
extern GlyphFont cell_glyph_font;       // MORVEKI.FON: text in 8 x 8 cells

extern ScreenLayout screen_layout;
extern SpinnerValues spinner_values;
// screen_size: devlib/screen/screen_size.hpp

extern CommandLoopState command_loop_state;

// Puts every record back to its zero start value (texts blank). For tests and
// for the start of a run.
void reset_all_state();
