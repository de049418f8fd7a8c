#pragma once
// The sizes of the records and the bounds-checked 1-based array they are built of.
//
// Indexes are 1-based everywhere, as the file layouts and formulas count them.
// A spectrum number (1-6) is a load position of the spectrum panel; a slot
// (1-6) is a position in display_list. Arrays "by slot" and "by spectrum"
// say which of the two indexes them. Every indexed access is bounds-checked
// (std::out_of_range), so a wrong index is a loud fault rather than a silent
// write into a neighbouring record.
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>

inline constexpr int kSpectrumCount = 6;   // load positions of the spectrum panel
inline constexpr int kSlotCount = 6;       // display slots
inline constexpr int kChannelCount = 4096; // channels of one spectrum
inline constexpr int kSpinnerCount = 7;

// Throws std::out_of_range unless 1 <= value <= last.
inline void check_one_based(int value, int last) {
    if (value < 1 || value > last) throw std::out_of_range("index outside 1..N");
}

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
        check_one_based(index, static_cast<int>(N));
        return static_cast<std::size_t>(index - 1);
    }
    std::array<T, N> items_{};
};
