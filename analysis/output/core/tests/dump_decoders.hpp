#pragma once
// Test helper: reads the printer files of the screen dumps back into dots,
// checking every command and record end on the way, so that a dump can be
// compared with the screen it came from.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dump_decode {

inline constexpr int kWidth = 640, kHeight = 480;

// Dots of a black-and-white dump by screen pixel; image bytes as read.
struct BlackWhite {
    std::vector<std::uint8_t> dot = std::vector<std::uint8_t>(kWidth * kHeight, 0);
    bool at(int x, int y) const { return dot[static_cast<std::size_t>(y) * kWidth + x] != 0; }
    void set(int x, int y) { dot[static_cast<std::size_t>(y) * kWidth + x] = 1; }
};

// Dots of a colour dump: for each pixel, plane and raster row (0 first,
// 1 second), bit 1 the left dot and bit 0 the right one.
struct Colour {
    int planes = 0;
    std::vector<std::uint8_t> dots = std::vector<std::uint8_t>(kWidth * kHeight * 8, 0);
    std::uint8_t& at(int x, int y, int plane, int raster) {
        return dots[((static_cast<std::size_t>(y) * kWidth + x) * 4 + plane) * 2 + raster];
    }
    std::uint8_t at(int x, int y, int plane, int raster) const {
        return dots[((static_cast<std::size_t>(y) * kWidth + x) * 4 + plane) * 2 + raster];
    }
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool expect(std::string_view text) {
        if (at_ + text.size() > bytes_.size()) return false;
        for (char c : text)
            if (bytes_[at_++] != static_cast<std::uint8_t>(c)) return false;
        return true;
    }
    bool take(std::size_t n, std::span<const std::uint8_t>& out) {
        if (at_ + n > bytes_.size()) return false;
        out = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }
    bool at_end() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// Epson: 79 strips of eight columns from x = 1, rows 444 (byte 73) up to 40.
inline std::optional<BlackWhite> read_epson(std::span<const std::uint8_t> file) {
    Reader in(file);
    BlackWhite image;
    if (!in.expect(std::string_view(" \x1b" "3\x18\r\n", 6))) return std::nullopt;
    for (int strip = 0; strip < 79; ++strip) {
        std::span<const std::uint8_t> data;
        if (!in.expect(std::string_view(" \x1b*\x05\xff\x01", 6)) || !in.take(512, data) || !in.expect("\r\n"))
            return std::nullopt;
        for (int place = 1; place <= 512; ++place) {
            const std::uint8_t byte = data[static_cast<std::size_t>(place - 1)];
            if (byte == 0) continue;
            if (place < 73 || place > 477) return std::nullopt;  // outside the image
            for (int bit = 0; bit < 8; ++bit)
                if (byte & (0x80 >> bit)) image.set(1 + 8 * strip + bit, 444 - (place - 73));
        }
    }
    if (!in.expect(" \x1b@\r\n")) return std::nullopt;
    for (int i = 0; i < 12; ++i)
        if (!in.expect("\r\n")) return std::nullopt;
    if (!in.at_end()) return std::nullopt;
    return image;
}

// Laser: one 64-byte raster row per column x = 1..639; byte 11 holds rows 440-447.
inline std::optional<BlackWhite> read_laser(std::span<const std::uint8_t> file) {
    Reader in(file);
    BlackWhite image;
    if (!in.expect(" \x1b*t75R\x1b*r0F\x1b&l10L\x1b&l0C\x1b*r0A\x1b*b0M")) return std::nullopt;
    for (int x = 1; x < kWidth; ++x) {
        std::span<const std::uint8_t> row;
        if (!in.expect("\x1b*b64W") || !in.take(64, row) || !in.expect("\x1b&a+0.08V\r\n")) return std::nullopt;
        for (int place = 1; place <= 64; ++place) {
            const std::uint8_t byte = row[static_cast<std::size_t>(place - 1)];
            if (byte == 0) continue;
            if (place < 11 || place > 61) return std::nullopt;
            const int top = 447 - 8 * (place - 11);
            for (int bit = 0; bit < 8; ++bit)
                if (byte & (1 << bit)) image.set(x, top - 7 + bit);
        }
    }
    if (!in.expect(" \x1b*rB\r\n \x1b" "E\r\n") || !in.at_end()) return std::nullopt;
    return image;
}

// Colour: per column two raster rows of `planes` 128-byte rows; byte 11 holds rows 444-447.
inline std::optional<Colour> read_inkjet(std::span<const std::uint8_t> file, int planes) {
    Reader in(file);
    Colour image;
    image.planes = planes;
    if (!in.expect(" \x1b*t150R\x1b*r0F\x1b&l0C\x1b(s2Q")) return std::nullopt;
    if (!in.expect(planes == 3 ? "\x1b*r-3U\x1b*r1A\r\n" : "\x1b*r-4U\x1b*r0A\r\n")) return std::nullopt;
    for (int x = 1; x < kWidth; ++x) {
        for (int raster = 0; raster < 2; ++raster) {
            for (int plane = 0; plane < planes; ++plane) {
                std::span<const std::uint8_t> row;
                if (!in.expect(" \x1b*b128V") || !in.take(128, row)) return std::nullopt;
                for (int place = 1; place <= 128; ++place) {
                    const std::uint8_t byte = row[static_cast<std::size_t>(place - 1)];
                    if (byte == 0) continue;
                    if (place < 11 || place > 112) return std::nullopt;
                    const int bottom = 447 - 4 * (place - 11);
                    for (int pair = 0; pair < 4; ++pair)
                        image.at(x, bottom - 3 + pair, plane, raster) = static_cast<std::uint8_t>((byte >> (2 * pair)) & 3);
                }
            }
            if (!in.expect("\r\n\x1b*b0W\r\n")) return std::nullopt;
        }
    }
    if (!in.expect(" \x1b*rB\r\n \x1b" "E\r\n") || !in.at_end()) return std::nullopt;
    return image;
}

inline bool prints_in_black_and_white(int colour) { return colour != 0 && colour != 5 && colour != 12; }

// Pixels of the region a black-and-white dump covers whose dot differs from
// the screen, apart from the one change the formats make: eight pixels of one
// image byte that make 0x1A are printed as 0x19. colour_at(x, y) reads the screen.
template <typename ColourAt>
int black_and_white_differences(const ColourAt& colour_at, const BlackWhite& dots, bool epson) {
    auto screen_dot = [&](int x, int y) { return y <= 444 && prints_in_black_and_white(colour_at(x, y)); };
    // The eight pixels of the byte holding (x, y), highest bit first.
    auto byte_of = [&](int x, int y, auto&& dot) {
        int value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int px = epson ? x - (x - 1) % 8 + bit : x;
            const int py = epson ? y : y + (447 - y) % 8 - bit;
            value = value * 2 + (dot(px, py) ? 1 : 0);
        }
        return value;
    };
    int differences = 0;
    for (int x = 1; x <= (epson ? 632 : 639); ++x) {
        for (int y = 40; y <= 444; ++y) {
            if (screen_dot(x, y) == dots.at(x, y)) continue;
            const bool replaced = byte_of(x, y, screen_dot) == 0x1A &&
                                  byte_of(x, y, [&dots](int px, int py) { return dots.at(px, py); }) == 0x19;
            differences += replaced ? 0 : 1;
        }
    }
    return differences;
}

// The colour tables of the colour dumps, colours 0-15, first and second raster row.
inline constexpr std::array<std::array<int, 16>, 2> kCmy = {{
    {0, 27, 45, 17, 50, 18, 36, 7, 7, 3, 33, 9, 38, 18, 38, 63},
    {0, 27, 45, 12, 22, 18, 36, 0, 56, 24, 12, 9, 52, 18, 36, 63},
}};
inline constexpr std::array<std::array<int, 16>, 2> kKcmy = {{
    {0, 102, 170, 66, 196, 68, 136, 1, 1, 6, 130, 34, 140, 68, 140, 17},
    {0, 102, 170, 40, 76, 68, 136, 0, 16, 96, 40, 34, 200, 68, 136, 17},
}};

// The two dots (left in bit 1) that colour c prints in a plane and raster row.
inline int expected_dots(int colour, int plane, int raster, int planes) {
    const int entry = (planes == 3 ? kCmy : kKcmy)[static_cast<std::size_t>(raster)][static_cast<std::size_t>(colour)];
    return (((entry >> (plane + planes)) & 1) << 1) | ((entry >> plane) & 1);
}

}  // namespace dump_decode
