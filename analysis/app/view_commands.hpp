#pragma once
// Handlers of the commands that change what is shown: which spectra and how
// (RMV, ADD, OVL, DS, NEW), the Y scale (YSC), curve style and colour (MOD,
// RFR), the channel window (EXP, RET, REV, COM, MVL, MVR, MVC) and the channel
// read-out of a plot click (CR). Each returns where the loop goes on.
#include <cstdint>
#include <string>

#include "analysis/state/loop_entry.hpp"

namespace app {

state::LoopEntry handle_remove(state::CommandLoopState& state);          // RMV
state::LoopEntry handle_add(state::CommandLoopState& state);             // ADD
state::LoopEntry handle_overlay(state::CommandLoopState& state);         // OVL
state::LoopEntry handle_new(state::CommandLoopState& state);             // NEW
state::LoopEntry handle_display_single(state::CommandLoopState& state);  // DS
state::LoopEntry handle_y_scale(state::CommandLoopState& state);         // YSC
state::LoopEntry handle_expand(state::CommandLoopState& state);          // EXP
state::LoopEntry handle_return(state::CommandLoopState& state);          // RET
state::LoopEntry handle_reverse(state::CommandLoopState& state);         // REV
state::LoopEntry handle_compress(state::CommandLoopState& state);        // COM
state::LoopEntry handle_refresh_mode(state::CommandLoopState& state);    // RFR, MOD
state::LoopEntry handle_move(state::CommandLoopState& state);            // MVL, MVR, MVC
state::LoopEntry handle_channel_readout(state::CommandLoopState& state); // CR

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
