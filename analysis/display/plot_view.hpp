#pragma once
// A plot as the drawing and labelling routines see it: its frame on the
// screen, the channel window, the counts limits, the Y-scale mode and the
// energy calibration of the spectrum shown.
#include <cstdint>

#include "analysis/specfiles/energy_calibration.hpp"

namespace display {

// A plot's frame, screen pixels.
struct PlotFrame {
    std::int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool operator==(const PlotFrame&) const = default;
};

struct PlotView {
    PlotFrame frame;
    std::int16_t low = 0, high = 0;     // channel window
    std::int32_t lower = 0, upper = 0;  // counts limits
    std::int16_t scale = 0;             // Y-scale mode (2 and 6 logarithmic)
    specfiles::Calibration calibration;
};

}  // namespace display
