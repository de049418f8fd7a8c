#pragma once
// Handlers of the commands that change what is shown: which spectra and how
// (RMV, ADD, OVL, DS, NEW), the Y scale (YSC), curve style and colour (MOD,
// RFR), the channel window (EXP, RET, REV, COM, MVL, MVR, MVC) and the channel
// read-out of a plot click (CR). Each returns where the loop goes on.
#include <cstdint>
#include <string>

#include "analysis/display/services.hpp"
#include "analysis/state/loop_entry.hpp"
#include "analysis/state/records.hpp"

namespace app {

state::LoopEntry handle_remove(state::Records& records);           // RMV
state::LoopEntry handle_add(state::Records& records);              // ADD
state::LoopEntry handle_overlay(state::Records& records);          // OVL
state::LoopEntry handle_new(state::Records& records);              // NEW
state::LoopEntry handle_display_single(state::Records& records);   // DS
state::LoopEntry handle_y_scale(state::Records& records, display::Services& services);  // YSC
state::LoopEntry handle_expand(state::Records& records, display::Services& services);   // EXP
state::LoopEntry handle_return(state::Records& records, display::Services& services);   // RET
state::LoopEntry handle_reverse(state::Records& records);          // REV
state::LoopEntry handle_compress(state::Records& records);         // COM
state::LoopEntry handle_refresh_mode(state::Records& records);     // RFR, MOD
state::LoopEntry handle_move(state::Records& records, display::Services& services);     // MVL, MVR, MVC
state::LoopEntry handle_channel_readout(state::Records& records, display::Services& services);  // CR

struct ChannelWindow {
    std::int32_t low = 0, high = 0;
    bool operator==(const ChannelWindow&) const = default;
};

// The window of an EXP preset (2 FUL, 3-4 halves, 5-8 quarters, 9-16 eighths)
// of a spectrum of nch channels.
ChannelWindow expansion_preset_window(int value, std::int32_t nch);

// The window low..high moved by 80 % of its width (toward lower channels for
// MVL, higher for MVR), or centred on a channel (MVC), kept inside 1..top.
ChannelWindow moved_window(std::int32_t low, std::int32_t high, char direction, std::int32_t top);
ChannelWindow centred_window(std::int32_t centre, std::int32_t d, std::int32_t top);

// "CHANNEL NO: ..., COUNTS: ..." of the CR read-out (38 characters).
std::string channel_readout_text(std::int32_t channel, std::int32_t counts);

}  // namespace app
