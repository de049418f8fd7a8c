#include <gtest/gtest.h>

#include "analysis/display/plot_windows.hpp"

// A window carried to a spectrum of one channel is that channel: never a
// window whose upper end lies below its lower one or outside the spectrum.
namespace {

TEST(WindowOfOneChannel, IsThatChannelWhereverTheWindowLands) {
    const Calibration wide{0.0f, 1.0f, 0.0f, 1024};
    const struct {
        Calibration to;
        std::int16_t lo, hi;
    } cases[] = {
        {{2000.0f, 1.0f, 0.0f, 1}, 1, 1024},  // the window lies below the one channel's energy
        {{-2000.0f, 1.0f, 0.0f, 1}, 1, 1024},  // above it
        {{0.0f, 1.0f, 0.0f, 1}, 1, 1024},      // on it
        {{500.0f, 1.0f, 0.0f, 1}, 100, 200},
    };
    for (const auto& c : cases) {
        const MappedWindow mapped = map_window(c.lo, c.hi, wide, c.to);
        EXPECT_EQ(mapped.low, 1) << c.to.a;
        EXPECT_EQ(mapped.high, 1) << c.to.a;
    }
}

}  // namespace
