#pragma once
// Handlers of the commands that change what is shown: which spectra and how
// (RMV, ADD, OVL, DS, NEW), the Y scale (YSC), curve style and colour (MOD,
// RFR), the channel window (EXP, RET, REV, COM, MVL, MVR, MVC) and the channel
// read-out of a plot click (CR). Each returns where the loop goes on.
#include <cstdint>
#include <string>

#include "analysis/state/loop_entry.hpp"

LoopEntry handle_remove(CommandLoopState& state);          // RMV
LoopEntry handle_add(CommandLoopState& state);             // ADD
LoopEntry handle_overlay(CommandLoopState& state);         // OVL
LoopEntry handle_new(CommandLoopState& state);             // NEW
LoopEntry handle_display_single(CommandLoopState& state);  // DS
LoopEntry handle_y_scale(CommandLoopState& state);         // YSC
LoopEntry handle_expand(CommandLoopState& state);          // EXP
LoopEntry handle_return(CommandLoopState& state);          // RET
LoopEntry handle_reverse(CommandLoopState& state);         // REV
LoopEntry handle_compress(CommandLoopState& state);        // COM
LoopEntry handle_refresh_mode(CommandLoopState& state);    // RFR, MOD
LoopEntry handle_move(CommandLoopState& state);            // MVL, MVR, MVC
LoopEntry handle_channel_readout(CommandLoopState& state); // CR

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
