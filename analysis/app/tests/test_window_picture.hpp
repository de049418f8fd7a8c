#pragma once
// A window's picture as xwd writes it (the X window dump layout), read back as
// the 640 x 480 screen it shows: each screen pixel is a block of scale x scale
// window pixels of one colour.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.hpp"

namespace window_test {

class WindowPicture {
public:
    WindowPicture() = default;
    WindowPicture(int width, int height, std::vector<std::uint32_t> rgb)
        : width_(width), height_(height), rgb_(std::move(rgb)) {}

    // A whole factor of the 640 x 480 screen, or not a picture of it at all.
    bool ok() const {
        return width_ > 0 && width_ % platform::kScreenWidth == 0 &&
               height_ * platform::kScreenWidth == width_ * platform::kScreenHeight &&
               rgb_.size() == static_cast<std::size_t>(width_) * height_;
    }
    int scale() const { return width_ / platform::kScreenWidth; }

    // The colour shown at screen pixel (x, y), 0xRRGGBB, read at the middle of its block.
    std::uint32_t colour_at(int x, int y) const {
        const int s = scale();
        return rgb_[static_cast<std::size_t>(y * s + s / 2) * width_ + static_cast<std::size_t>(x * s + s / 2)];
    }

    // The standard palette index shown at screen pixel (x, y), -1 for any other colour.
    int index_at(int x, int y) const {
        const std::uint32_t colour = colour_at(x, y);
        for (int i = 0; i < platform::kColourCount; ++i) {
            const platform::PaletteEntry entry = platform::standard_palette_entry(i);
            if (close_to(colour, widened(entry.red), widened(entry.green), widened(entry.blue))) return i;
        }
        return -1;
    }

    // Whether screen pixel (x, y) shows this 8-bit colour, give or take the rounding.
    bool shows(int x, int y, int red, int green, int blue) const { return close_to(colour_at(x, y), red, green, blue); }

    int count(int colour, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += index_at(x, y) == colour;
        return n;
    }

private:
    static int widened(std::uint8_t level) { return level * 255 / 63; }
    static bool close_to(std::uint32_t colour, int red, int green, int blue) {
        auto near = [](std::uint32_t shown, int level) { return std::abs(static_cast<int>(shown & 0xFF) - level) <= 4; };
        return near(colour >> 16, red) && near(colour >> 8, green) && near(colour, blue);
    }

    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> rgb_;  // 0xRRGGBB, row by row
};

namespace xwd_detail {

inline std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

inline std::uint32_t little_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

inline int shift_of(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace xwd_detail

// Only what an X server of depth 24 writes: a true-colour Z pixmap of 32 bits
// a pixel. Anything else, or a file cut short, gives a picture that is not ok.
inline WindowPicture read_xwd(const std::string& bytes) {
    using xwd_detail::big_endian;
    constexpr std::size_t kHeaderFields = 25;
    if (bytes.size() < kHeaderFields * 4) return {};
    std::array<std::uint32_t, kHeaderFields> field{};
    for (std::size_t i = 0; i < kHeaderFields; ++i) field[i] = big_endian(bytes, 4 * i);
    const std::uint32_t header_size = field[0], format = field[2], width = field[4], height = field[5];
    const std::uint32_t byte_order = field[7], bits_per_pixel = field[11], bytes_per_line = field[12];
    const std::uint32_t visual_class = field[13], colours = field[19];
    constexpr std::uint32_t kZPixmap = 2, kTrueColour = 4, kDirectColour = 5;
    if (format != kZPixmap || bits_per_pixel != 32 || (visual_class != kTrueColour && visual_class != kDirectColour))
        return {};
    if (width == 0 || width > 8192 || height == 0 || height > 8192 || bytes_per_line < width * 4) return {};
    const std::size_t pixels_at = static_cast<std::size_t>(header_size) + static_cast<std::size_t>(colours) * 12;
    if (header_size < kHeaderFields * 4 || pixels_at + static_cast<std::size_t>(bytes_per_line) * height > bytes.size())
        return {};

    const std::uint32_t masks[3] = {field[14], field[15], field[16]};
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = pixels_at + static_cast<std::size_t>(y) * bytes_per_line + 4 * x;
            constexpr std::uint32_t kLeastSignificantFirst = 0;
            const std::uint32_t value =
                byte_order == kLeastSignificantFirst ? xwd_detail::little_endian(bytes, at) : big_endian(bytes, at);
            std::uint32_t colour = 0;
            for (const std::uint32_t mask : masks) {
                colour = (colour << 8) | (((value & mask) >> xwd_detail::shift_of(mask)) & 0xFF);
            }
            rgb[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
    return WindowPicture(static_cast<int>(width), static_cast<int>(height), std::move(rgb));
}

}  // namespace window_test
