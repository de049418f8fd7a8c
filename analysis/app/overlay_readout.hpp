#pragma once
// The overlay read-out of the help command: of the overlaid curves, the one
// nearest the click is chosen, highlighted and named on the message line.
#include <cstdint>
#include <string>

#include "analysis/display/services.hpp"
#include "analysis/state/records.hpp"

namespace app {

// The chosen spectrum's window and the channel under the click.
struct OverlayChoice {
    int spectrum = 0;
    std::int16_t low = 0, high = 0;
    std::int32_t channel = 0;
};

// Click at pixel (x, y) in the overlaid plot drawn with state.slot_draw_params.
// Sets selected_spectrum, click_channel, the work spectrum (the chosen
// window's counts), the current spectrum name and the highlight, and shows
// the message.
OverlayChoice read_out_overlay(state::Records& records, display::Services& services, int x, int y);

// "SPECTRUM NO n : NAME,            COUNTS,        CHAN" with the count (I9)
// and the channel (I4) written into it; name without trailing blanks.
std::string overlay_readout_text(int spectrum, const std::string& name, std::int32_t counts, std::int32_t channel);

}  // namespace app
