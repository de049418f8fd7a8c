#pragma once
// Handlers of the commands that change what is shown.
#include "analysis/app/command_handlers.hpp"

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
