#pragma once
// The records of the fits and the background: reference width and its flags,
// background points and definitions, the fit matrices, the peak search's
// storage and the X-ray tables.
#include <array>
#include <cstdint>
#include <span>

#include "analysis/state/one_based.hpp"

struct FwhmFlags {
    bool fixed = false;   // every width kept at the reference value ("*")
    bool common = false;  // one common width ("@")
};

struct BackgroundPoints {
    std::int32_t count = 0;
    OneBased<std::int32_t, 20> channel;
};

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

// Every record of this header back to its zero start value.
void reset_fit_records();
