#include "analysis/state/fit_records.hpp"

std::size_t BackgroundSet::offset(int k, int spectrum) {
    check_one_based(k, 6);
    check_one_based(spectrum, kSpectrumCount);
    return static_cast<std::size_t>(kSpectrumCount * (k - 1) + (spectrum - 1));
}

std::size_t FitMatrix::offset(int row, int column) {
    check_one_based(row, kOrder);
    check_one_based(column, kOrder);
    return static_cast<std::size_t>(kOrder * (column - 1) + (row - 1));
}

std::size_t PeakSearchBuffer::offset(int index) {
    check_one_based(index, kSize);
    return static_cast<std::size_t>(index - 1);
}

std::int16_t PeakSearchBuffer::element(int index) const {
    return static_cast<std::int16_t>(values_[offset(index)]);
}

void PeakSearchBuffer::set_element(int index, std::int16_t value) {
    values_[offset(index)] = static_cast<std::uint16_t>(value);
}

void PeakSearchBuffer::set_peak_count(int count) {
    check_one_based(count + 1, kSize);
    values_[0] = static_cast<std::uint16_t>(count);
}

std::uint16_t PeakSearchBuffer::position_tenths(int peak) const {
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
    check_one_based(entry, kMaxXrayEntries);
    const int first = kXrayTableStart + 2 + 3 * (entry - 1);
    return {element(first), element(first + 1), element(first + 2)};
}

void PeakSearchBuffer::set_xray_entry(int entry, XrayEntry value) {
    check_one_based(entry, kMaxXrayEntries);
    const int first = kXrayTableStart + 2 + 3 * (entry - 1);
    set_element(first, value.kev_quotient);
    set_element(first + 1, value.ev_remainder);
    set_element(first + 2, value.line_code);
}

std::size_t XrfDataBank::offset(int z, int column) {
    check_one_based(z, kElements);
    check_one_based(column, kColumns);
    return static_cast<std::size_t>(kElements * (column - 1) + (z - 1));
}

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

void reset_fit_records() {
    reference_fwhm = 0.0f;
    fwhm_flags = {};
    asymmetric_shape = false;
    calibration_peak_channel = 0.0f;
    max_background_order = 0;
    background_points = {};
    fit_matrices = {};
    width_bounds = {};
    peak_search_buffer.clear();
    xrf_data_bank_loaded = false;
    xrf_data_bank.clear();
}
