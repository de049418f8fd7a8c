#pragma once
// A loaded spectrum and a display slot as one record each: references to
// their entries in the by-spectrum and by-slot records, so that one spectrum
// or one slot is handed around whole. What travels with a slot when the
// display is rearranged is listed once, in carry_into_slot.
#include <cstdint>
#include <span>

#include "analysis/state/command_loop_state.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/spectrum_records.hpp"

namespace state {

struct Records;

class Spectrum {
public:
    Spectrum(Records& records, int number);  // number 1..kSpectrumCount

    int number() const { return number_; }
    std::int32_t& count(int channel) const { return counts_.at(number_, channel); }
    // Channels low..high (kept inside 1..kChannelCount) into out, channel x at out[x - 1].
    void copy_counts(int low, int high, std::span<std::int32_t, kChannelCount> out) const;
    float& background_coefficient(int k) const { return background_.coefficient(k, number_); }  // k 1..6

    float &a, &b, &c;  // E = a + b x + c x^2 (keV)
    std::int16_t& nch;
    SpectrumName& name;
    bool& keyword_layout;
    bool& split;
    std::int32_t& channel_shift;
    std::int32_t& live_time;
    rec::FixedText<11>& start;
    std::int16_t& background_count;  // 0 none, 1..6 polynomial, -6 step
    std::int16_t &background_low, &background_high;

private:
    int number_;
    SpectrumCounts& counts_;
    BackgroundSet& background_;
};

class Slot {
public:
    Slot(Records& records, int number);  // number 1..kSlotCount

    int number() const { return number_; }
    Spectrum spectrum_record() const { return {records_, spectrum}; }

    std::int16_t& spectrum;                   // spectrum number shown
    std::int16_t &low, &high;                 // channel window
    std::int16_t &saved_low, &saved_high;     // the window RET returns to (saved_high 0: none)
    std::int16_t& scale_mode;
    std::int16_t& zoom_exponent;
    std::int16_t &x0, &x1, &y0, &y1;          // frame, pixels
    std::int32_t &lower, &upper;              // counts at the bottom and top of the plot
    std::int16_t& colour;
    bool& search_request;

private:
    int number_;
    Records& records_;
};

// What a slot is given when the display is rearranged.
struct SlotContents {
    std::int16_t spectrum = 0;
    std::int16_t low = 0, high = 0;
    bool search_request = false;
};
SlotContents contents_of(const Slot& slot);

// Each rearranging command carries its own part of a slot:
enum class SlotCarry {
    remove,   // RMV: the next slot closes the gap: spectrum, window (also as RET's) and search request
    add,      // ADD: a new slot: spectrum and window (also as RET's)
    overlay,  // OVL: the overlay's slot takes the current one's spectrum and window
};
void carry_into_slot(const Slot& to, const SlotContents& what, SlotCarry carry);

}  // namespace state
