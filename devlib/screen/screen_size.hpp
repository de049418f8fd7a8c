#pragma once
// Screen width and height in pixels: set by the analysis program, read by the
// library for the mouse limits and the panels.
#include <cstdint>

struct ScreenSize {
    std::int32_t width = 640, height = 480;
};

inline ScreenSize screen_size;
