#pragma once
// Printer files of the plot area of the 640 x 480 screen, turned by 90
// degrees (the screen's left edge at the top of the page): an Epson 8-pin
// bit image (72 dpi), a Hewlett-Packard PCL raster (75 dpi) and PCL colour
// rasters at 150 dpi in three (CMY) or four (KCMY) planes.
//
// The input is the screen's colour indexes, row by row (index y * 640 + x).
// Black-and-white dumps print a dot for every colour but 0, 5 and 12; the
// colour dumps print each pixel as 2 x 2 dots from their colour tables
// (white prints black). In the Epson and laser files an image byte 1A (the
// DOS end-of-file mark) is written as 19.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace output {

inline constexpr int kDumpScreenWidth = 640, kDumpScreenHeight = 480;

// Called now and then with the percentage done (0-99).
using DumpProgress = std::function<void(int percent)>;

// Each returns the whole file; an image of the wrong size gives no bytes.
std::vector<std::uint8_t> dump_screen_epson(std::span<const std::uint8_t> screen, const DumpProgress& progress = {});
std::vector<std::uint8_t> dump_screen_laser(std::span<const std::uint8_t> screen, const DumpProgress& progress = {});
std::vector<std::uint8_t> dump_screen_inkjet_cmy(std::span<const std::uint8_t> screen,
                                                 const DumpProgress& progress = {});
std::vector<std::uint8_t> dump_screen_inkjet_kcmy(std::span<const std::uint8_t> screen,
                                                  const DumpProgress& progress = {});

}  // namespace output
