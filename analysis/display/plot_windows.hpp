#pragma once
// Channels, energies and screen columns, and the channel windows of the
// display slots: E = A + B x + C x^2 keV for channel x of a spectrum.
#include <cstdint>
#include <optional>

#include "analysis/specfiles/energy_calibration.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/fit_records.hpp"
#include "analysis/state/spectrum_records.hpp"
#include "devlib/util/records.hpp"

namespace state {
struct Records;
}

namespace display {

using specfiles::Calibration;
using specfiles::channel_energy;
using specfiles::convert_energy_to_channel;
Calibration calibration_of(const state::SpectrumCalibration& calibration, int spectrum);

// The channel shown at screen column x of a frame x0..x1 showing lo..hi;
// 0 when x1 <= x0.
std::int32_t map_pixel_to_channel(std::int16_t x, std::int32_t x0, std::int32_t x1, std::int16_t hi,
                                  std::int16_t lo);

// ch, a channel of spectrum `from`, becomes the channel of spectrum `to` of
// the same energy.
void map_channel_between_spectra(const state::SpectrumCalibration& calibration, std::int32_t& ch, int to, int from);

// The window lo..hi of spectrum `from` carried to spectrum `to` end by end,
// each with map_channel_between_spectra, and clamped to 1..NCH of `to`.
// False when no window of `to` is left (its low end lies beyond the last
// channel, or its high end below the first).
bool carry_window_ends(const state::SpectrumCalibration& calibration, std::int32_t lo, std::int32_t hi, int from,
                       int to, std::int16_t& new_lo, std::int16_t& new_hi);

// A window carried to another calibration, with the channels cut off below
// and above (both 0 when nothing was cut or the window was shifted instead).
struct MappedWindow {
    std::int16_t low = 0, high = 0, cut_low = 0, cut_high = 0;
    bool operator==(const MappedWindow&) const = default;
};
MappedWindow map_window(std::int16_t lo, std::int16_t hi, const Calibration& from,
                        const Calibration& to);
// The window of spectrum `from` mapped in place onto spectrum `to`, the cuts left out.
void map_window_between_spectra(const state::SpectrumCalibration& calibration, int from, int to, std::int16_t& lo,
                                std::int16_t& hi);

// Every other displayed slot gets the window of the same energies as slot's.
void propagate_window(state::Records& records, int slot);

// Slot 1 shows the whole spectrum s; every slot's scale becomes LIN, zoom 0.
void reset_display_state(state::Records& records, int spectrum);

// Two channel limits of spectrum s, typed after a click on the message line
// (channels, or energies when a decimal point was typed) or clicked in a plot
// (first_channel: the first click's channel). Only a window 1 <= lo < hi <= NCH
// after clipping comes back. Each later click in a plot moves context.slot and
// spectrum to it; a bar command clicked sets spectrum to its selector. The
// typed limits' entry line reads and sets records.fit (see read_prompt_numbers).
struct ChannelLimits {
    std::int32_t lo = 0, hi = 0;
};
struct ClickContext;
struct RangeStart {
    bool line_click = false;
    bool plot_click = false;
    std::int32_t first_channel = 0;
};
std::optional<ChannelLimits> get_range_limits(state::Records& records, RangeStart start, ClickContext& context,
                                              std::int32_t& spectrum);

// The clipping and ordering of two limits of a spectrum of nch channels:
// false unless they make a window of at least two channels.
bool order_and_clip_limits(std::int32_t& lo, std::int32_t& hi, std::int16_t nch);

}  // namespace display
