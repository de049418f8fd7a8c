#pragma once
// Small fixtures shared by korlan's tests: a spectrum text and a framebuffer probe.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "platform/screen.hpp"

namespace korlan_test {

// 1024 channels of 1.5 keV: a flat 50 counts with peaks at channels 300 and 700.
inline std::string simulated_spectrum() {
    std::ostringstream text;
    text << "1024 1.5\r\n0.0 1.5 0.0\r\n";
    for (int ch = 1; ch <= 1024; ++ch) {
        const double a = (ch - 300) / 8.0, b = (ch - 700) / 10.0;
        const int counts = static_cast<int>(50 + 1200 * std::exp(-a * a) + 600 * std::exp(-b * b));
        text << counts << (ch % 10 == 0 ? "\r\n" : " ");
    }
    text << "\r\n";
    return text.str();
}

// How many pixels of each colour the rectangle holds, corners inclusive.
inline std::map<int, int> colours_in(int x1, int y1, int x2, int y2) {
    std::map<int, int> counts;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) ++counts[platform::get_pixel(x, y)];
    return counts;
}

}  // namespace korlan_test
