/*
 * Defines the program's shared global records and turns their 1-based indexes into 0-based storage
 * positions. The accessors pass through an offset function that checks each index on its own and
 * then computes one flat position; a bad index throws std::out_of_range before storage is touched.
 * The records are plain globals, so a value written by one command stays until it is overwritten
 * or reset_all_state runs. A global added here needs a matching line in that function, or its old
 * value survives a reset.
 */
#include "analysis/app/state.hpp"

namespace {

void check_range(int value, int last) {
    if (value < 1 || value > last) throw std::out_of_range("index outside 1..N");
}

}  // namespace

// Both indexes are checked separately because the flat position alone can hide a mistake: spectrum
// 7, channel 1 would give 6, which is a valid position belonging to spectrum 1, channel 2.
std::size_t SpectrumCounts::offset(int spectrum, int channel) {
    check_range(spectrum, kSpectrumCount);
    check_range(channel, kChannelCount);
    return static_cast<std::size_t>(kSpectrumCount * (channel - 1) + (spectrum - 1));
}

// Rows vary fastest: (2, 1) gives 1, while (1, 2) gives 54.
std::size_t FitMatrix::offset(int row, int column) {
    check_range(row, kOrder);
    check_range(column, kOrder);
    return static_cast<std::size_t>(kOrder * (column - 1) + (row - 1));
}

std::size_t PeakSearchBuffer::offset(int index) {
    check_range(index, kSize);
    return static_cast<std::size_t>(index - 1);
}

// The cast keeps the 16 bits and changes only their reading: -5 is stored as 65531 and comes back
// as -5.
std::int16_t PeakSearchBuffer::element(int index) const {
    return static_cast<std::int16_t>(values_[offset(index)]);
}

void PeakSearchBuffer::set_element(int index, std::int16_t value) {
    values_[offset(index)] = static_cast<std::uint16_t>(value);
}

void PeakSearchBuffer::set_peak_count(int count) {
    // The count shares the buffer with its positions, so 0 to 4095 pass; 0 is an empty list.
    check_range(count + 1, kSize);
    values_[0] = static_cast<std::uint16_t>(count);
}

std::uint16_t PeakSearchBuffer::position_tenths(int peak) const {
    // Peak p sits in element p + 1, behind the count. Peak 2000 would therefore land on element
    // 2001, the X-ray table's count.
    return values_[offset(peak + 1)];
}

void PeakSearchBuffer::set_position_tenths(int peak, std::uint16_t tenths) {
    values_[offset(peak + 1)] = tenths;
}

void PeakSearchBuffer::set_xray_count(int count) {
    if (count < 0 || count > kMaxXrayEntries) throw std::out_of_range("X-ray table count");
    set_element(kXrayTableStart, static_cast<std::int16_t>(count));
}

PeakSearchBuffer::XrayEntry PeakSearchBuffer::xray_entry(int entry) const {
    check_range(entry, kMaxXrayEntries);
    // Element 2002 is skipped. Entry 698 starts at 2003 + 3 * 697 = 4094 and ends at 4096, the
    // last element, which is what limits the table to 698 entries.
    const int first = kXrayTableStart + 2 + 3 * (entry - 1);
    return {element(first), element(first + 1), element(first + 2)};
}

void PeakSearchBuffer::set_xray_entry(int entry, XrayEntry value) {
    check_range(entry, kMaxXrayEntries);
    const int first = kXrayTableStart + 2 + 3 * (entry - 1);
    set_element(first, value.kev_quotient);
    set_element(first + 1, value.ev_remainder);
    set_element(first + 2, value.line_code);
}

// The element number varies fastest: z = 26, column 2 gives 92 + 25 = 117.
std::size_t XrfDataBank::offset(int z, int column) {
    check_range(z, kElements);
    check_range(column, kColumns);
    return static_cast<std::size_t>(kElements * (column - 1) + (z - 1));
}

std::size_t BackgroundSet::offset(int k, int spectrum) {
    check_range(k, 6);
    check_range(spectrum, kSpectrumCount);
    return static_cast<std::size_t>(kSpectrumCount * (k - 1) + (spectrum - 1));
}

SpectrumCounts spectrum_counts;
SpectrumCalibration spectrum_calibration;
SpectrumNames spectrum_names;
SpectrumName current_spectrum_name;
AcquisitionInfo acquisition_info;

WorkSpectrum work_spectrum;
DisplayList display_list;
ExpansionWindow expansion_window;
SlotViewState slot_view_state;
SlotFrames slot_frames;
SlotYLimits slot_y_limits;
std::int16_t plot_mode = 0;
std::int16_t dot_size = 0;
std::int16_t counts_title_x = 0;
bool greek_axis_titles = false;
bool background_drawn = false;
bool postscript_active = false;
bool postscript_landscape = false;
float name_label_page_scale = 0.8f;

float reference_fwhm = 0.0f;
FwhmFlags fwhm_flags;
bool asymmetric_shape = false;
float calibration_peak_channel = 0.0f;
std::int16_t max_background_order = 0;
BackgroundPoints background_points;
FitMatrices fit_matrices;
WidthBounds width_bounds;
PeakSearchBuffer peak_search_buffer;
bool xrf_data_bank_loaded = false;
XrfDataBank xrf_data_bank;
AnnotationSizes annotation_sizes;
GlyphFont text_glyph_font;
GlyphFont cell_glyph_font;

ScreenLayout screen_layout;
SpinnerValues spinner_values;

CommandLoopState command_loop_state;

void reset_all_state() {
    spectrum_counts.clear();
    spectrum_calibration = {};
    spectrum_names = {};
    current_spectrum_name = {};
    acquisition_info = {};
    work_spectrum = {};
    display_list = {};
    expansion_window = {};
    slot_view_state = {};
    slot_frames = {};
    slot_y_limits = {};
    plot_mode = 0;
    dot_size = 0;
    counts_title_x = 0;
    greek_axis_titles = false;
    background_drawn = false;
    postscript_active = false;
    postscript_landscape = false;
    name_label_page_scale = 0.8f;  // as the start-up sets it, so a lone display pass places its labels
    reference_fwhm = 0.0f;
    fwhm_flags = {};
    asymmetric_shape = false;
    calibration_peak_channel = 0.0f;
    max_background_order = 0;
    background_points = {};
    fit_matrices = {};
    width_bounds = {};
    // Empties the peak list and the X-ray table together, as both live in this buffer.
    peak_search_buffer.clear();
    // Falls together with the table below, so the flag never stays true over zeroed values.
    xrf_data_bank_loaded = false;
    xrf_data_bank.clear();
    annotation_sizes = {};
    text_glyph_font = {};
    cell_glyph_font = {};
    screen_layout = {};
    spinner_values = {};
    command_loop_state = {};
    screen_size = {};
}
