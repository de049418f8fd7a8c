#pragma once
// The records of the fits and the background: reference width and its flags,
// background points and definitions, the peak search's storage and the
// X-ray tables. The fit keeps its matrices in its own workspace.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <span>

#include "analysis/state/one_based.hpp"

namespace state {

struct FwhmFlags {
    bool fixed = false;   // every width kept at the reference value ("*")
    bool common = false;  // one common width ("@")
};

inline constexpr int kMaxBackgroundPoints = 20;

struct BackgroundPoints {
    std::int32_t count = 0;
    OneBased<std::int32_t, kMaxBackgroundPoints> channel;
};

// The channels of a background fit as BGRDAT holds them.
struct BackgroundChannels {
    std::array<std::int16_t, kMaxBackgroundPoints> channel{};
    int count = 0;
    std::span<const std::int16_t> used() const { return {channel.data(), static_cast<std::size_t>(count)}; }
};

// What BGR keeps from one command to the next.
struct BackgroundKept {
    BackgroundPoints template_points;  // the first spectrum's channels of an all-spectra run
    BackgroundChannels channels;       // those of the last successful fit, for RET and the next REV
    std::int16_t max_order = 0;        // highest polynomial order, or the step model (-6)
};

// Background definitions of the loaded spectra, by spectrum number.
// A spectrum's stored background as its curve is drawn and fitted from: the
// kind (count), and its first min(|count|, 6) coefficients with 0 after them.
struct StoredBackground {
    std::int16_t count = 0;
    std::array<float, 6> values{};
    std::span<const float> used() const {
        return std::span<const float>(values).first(static_cast<std::size_t>(std::min(std::abs(static_cast<int>(count)), 6)));
    }
};

struct BackgroundSet {
    // coefficient(k, s): coefficient k (1..6) of spectrum s; s varies fastest.
    float& coefficient(int k, int spectrum) { return coefficients_.at(offset(k, spectrum)); }
    float coefficient(int k, int spectrum) const { return coefficients_.at(offset(k, spectrum)); }
    StoredBackground stored(int spectrum) const;
    OneBased<std::int16_t, kSpectrumCount> count;  // 0 none, 1..6 polynomial, -6 step
    OneBased<std::int16_t, kSpectrumCount> window_low, window_high;

private:
    static std::size_t offset(int k, int spectrum);
    std::array<float, 6 * kSpectrumCount> coefficients_{};
};

// The peaks the last search found: positions in tenths of a channel in
// ascending order, unsigned so channels up to 4096 fit. A position beyond the
// capacity is refused (std::out_of_range, or false from append).
class PeakList {
public:
    static constexpr int kCapacity = 4095;

    int count() const { return count_; }
    void set_count(int count);                      // 0..kCapacity
    std::uint16_t position_tenths(int peak) const { return positions_[peak]; }  // 1..kCapacity
    void set_position_tenths(int peak, std::uint16_t tenths) { positions_[peak] = tenths; }
    bool append(std::uint16_t tenths);              // false when the list is full
    void clear() { *this = PeakList{}; }

private:
    int count_ = 0;
    OneBased<std::uint16_t, kCapacity> positions_;
};

// The X-ray lines handed to the labelling, built anew for each use.
class XrayLineTable {
public:
    static constexpr int kCapacity = 698;
    struct Entry {
        std::int16_t kev_quotient = 0;   // energy in eV div 1000
        std::int16_t ev_remainder = 0;   // energy in eV mod 1000
        std::int16_t line_code = 0;      // 100 Z + 10 g + l, negative for merged lines
    };

    int count() const { return count_; }
    void set_count(int count);                      // 0..kCapacity
    const Entry& entry(int i) const { return entries_[i]; }  // 1..kCapacity
    void set_entry(int i, Entry value) { entries_[i] = value; }
    void clear() { *this = XrayLineTable{}; }

private:
    int count_ = 0;
    OneBased<Entry, kCapacity> entries_;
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

// The peaks found in the window of each slot (by slot); read only for slots
// whose peak_search_request is set when the display pass draws them.
struct SlotPeakLists {
    OneBased<PeakList, kSlotCount> slot;
};

// What the labels and the identification read: the peaks found on the slot
// labelled last, the X-ray lines listed for the labels and the elements' X-ray
// table with whether all of it was read.
struct LabelRecords {
    PeakList peak_list;
    XrayLineTable xray_line_table;
    bool xrf_data_bank_loaded = false;
    XrfDataBank xrf_data_bank;
};

// The peak shape every fit starts from: the reference width, whether widths
// are kept at it or shared, and whether the peaks have a low-energy tail.
struct FitSettings {
    float reference_fwhm = 0.0f;  // keV
    FwhmFlags fwhm_flags;
    bool asymmetric_shape = false;
};

}  // namespace state
