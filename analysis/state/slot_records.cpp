/*
 * Binds one spectrum or one slot to its entries in the by-number arrays, so that a write through a
 * bound member changes the records themselves. The objects own nothing, and the Records they were
 * made from must outlive them. A rearrangement goes in two steps: contents_of copies the values
 * out of one slot, then carry_into_slot writes them into another.
 */
#include "analysis/state/slot_records.hpp"

#include <algorithm>

#include "analysis/state/records.hpp"

namespace state {

// Each lookup is bounds-checked, so number 0 or 7 throws before the object exists. The background
// entries come from the loop record, the others from the spectra.
Spectrum::Spectrum(Records& records, int number)
    : a(records.spectra.calibration.a[number]),
      b(records.spectra.calibration.b[number]),
      c(records.spectra.calibration.c[number]),
      nch(records.spectra.calibration.nch[number]),
      name(records.spectra.names.name[number]),
      keyword_layout(records.spectra.origins.keyword_layout[number]),
      split(records.spectra.origins.split[number]),
      channel_shift(records.spectra.origins.channel_shift[number]),
      live_time(records.spectra.acquisition.live_time[number]),
      start(records.spectra.acquisition.start[number]),
      background_count(records.loop.background_set.count[number]),
      background_low(records.loop.background_set.window_low[number]),
      background_high(records.loop.background_set.window_high[number]),
      number_(number),
      counts_(records.spectra.counts),
      background_(records.loop.background_set) {}

// A window of 0..5000 is cut to 1..4096, and low above high copies nothing.
void Spectrum::copy_counts(int low, int high, std::span<std::int32_t, kChannelCount> out) const {
    const int last = std::min(high, kChannelCount);
    for (int ch = std::max(low, 1); ch <= last; ++ch) out[static_cast<std::size_t>(ch - 1)] = count(ch);
}

Slot::Slot(Records& records, int number)
    : spectrum(records.display.list.spectrum[number]),
      low(records.display.windows.low[number]),
      high(records.display.windows.high[number]),
      saved_low(records.display.views.saved_low[number]),
      saved_high(records.display.views.saved_high[number]),
      scale_mode(records.display.views.scale_mode[number]),
      zoom_exponent(records.display.views.zoom_exponent[number]),
      x0(records.display.frames.x0[number]),
      x1(records.display.frames.x1[number]),
      y0(records.display.frames.y0[number]),
      y1(records.display.frames.y1[number]),
      lower(records.display.y_limits.lower[number]),
      upper(records.display.y_limits.upper[number]),
      colour(records.loop.slot_curve_colours[number]),
      search_request(records.loop.peak_search_request[number]),
      number_(number),
      records_(records) {}

SlotContents contents_of(const Slot& slot) {
    return {slot.spectrum, slot.low, slot.high, slot.search_request};
}

void carry_into_slot(const Slot& to, const SlotContents& what, SlotCarry carry) {
    to.spectrum = what.spectrum;
    to.low = what.low;
    to.high = what.high;
    // An overlay leaves RET's window alone: a target that had 101..199 keeps it when 10..20 is
    // carried in.
    if (carry == SlotCarry::remove || carry == SlotCarry::add) {
        to.saved_low = what.low;
        to.saved_high = what.high;
    }
    // Add and overlay keep the target's own search flag.
    if (carry == SlotCarry::remove) to.search_request = what.search_request;
}

}  // namespace state
