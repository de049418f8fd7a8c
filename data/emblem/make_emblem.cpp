// Makes PELNA.BNF, the start emblem of korlan: three pictures of our own on
// the white square of the start screen - a germanium detector on its dewar, a
// spectrum with one peak, and an atom. Each record is a 16-bit little-endian
// byte count followed by the picture in the platform's image layout (width,
// height, then rows of two pixels a byte, high half-byte left).
//
// Usage: make_emblem output-file
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int kWhite = 15, kBlack = 0, kBlue = 1, kGrey = 7, kDarkGrey = 8, kRed = 4, kLightBlue = 9,
              kCyan = 3, kYellow = 14;
constexpr std::size_t kBufferBytes = 6144;

struct Picture {
    int width, height;
    std::vector<int> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kWhite) {}
    void set(int x, int y, int colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = colour;
    }
    void box(int x1, int y1, int x2, int y2, int colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, colour);
    }
    void frame(int x1, int y1, int x2, int y2, int colour) {
        for (int x = x1; x <= x2; ++x) set(x, y1, colour), set(x, y2, colour);
        for (int y = y1; y <= y2; ++y) set(x1, y, colour), set(x2, y, colour);
    }
    void line(int x1, int y1, int x2, int y2, int colour) {
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
            set(static_cast<int>(std::lround(x1 + t * (x2 - x1))), static_cast<int>(std::lround(y1 + t * (y2 - y1))),
                colour);
        }
    }
    // Outline of an ellipse turned by `angle` radians.
    void ellipse(double cx, double cy, double rx, double ry, double angle, int colour) {
        for (int i = 0; i < 720; ++i) {
            const double t = i * M_PI / 360.0;
            const double ex = rx * std::cos(t), ey = ry * std::sin(t);
            set(static_cast<int>(std::lround(cx + ex * std::cos(angle) - ey * std::sin(angle))),
                static_cast<int>(std::lround(cy + ex * std::sin(angle) + ey * std::cos(angle))), colour);
        }
    }
    void disc(double cx, double cy, double r, int colour) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) set(x, y, colour);
    }
    std::vector<std::uint8_t> image() const {
        std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
                                           static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8)};
        const int row_bytes = (width + 1) / 2;
        for (int y = 0; y < height; ++y) {
            for (int b = 0; b < row_bytes; ++b) {
                const int left = pixels[static_cast<std::size_t>(y * width + 2 * b)];
                const int right = 2 * b + 1 < width ? pixels[static_cast<std::size_t>(y * width + 2 * b + 1)] : 0;
                bytes.push_back(static_cast<std::uint8_t>((left << 4) | right));
            }
        }
        return bytes;
    }
};

// A coaxial germanium crystal in its end cap, the cold finger and the dewar.
Picture detector() {
    Picture p(48, 140);
    p.box(14, 2, 33, 44, kGrey);          // end cap
    p.frame(14, 2, 33, 44, kDarkGrey);
    p.box(17, 6, 30, 30, kLightBlue);     // crystal
    p.frame(17, 6, 30, 30, kBlue);
    p.box(22, 10, 25, 26, kWhite);        // core hole
    p.box(22, 45, 25, 78, kDarkGrey);     // cold finger
    p.box(4, 79, 43, 136, kGrey);         // dewar
    p.frame(4, 79, 43, 136, kDarkGrey);
    p.box(8, 84, 39, 88, kCyan);          // liquid nitrogen level
    p.line(10, 100, 37, 100, kDarkGrey);
    p.line(10, 120, 37, 120, kDarkGrey);
    return p;
}

// Counts against channel: a falling background with one Gaussian peak.
Picture spectrum() {
    Picture p(90, 70);
    p.line(4, 2, 4, 66, kBlack);
    p.line(4, 66, 88, 66, kBlack);
    for (int x = 5; x <= 87; ++x) {
        const double background = 40.0 * std::exp(-(x - 5) / 40.0) + 4.0;
        const double peak = 48.0 * std::exp(-std::pow((x - 52) / 4.0, 2));
        const int top = 65 - static_cast<int>(background + peak);
        p.line(x, top, x, 65, x > 44 && x < 60 ? kRed : kLightBlue);
        p.set(x, top, kBlue);
    }
    return p;
}

// Three orbits around a nucleus.
Picture atom() {
    Picture p(34, 50);
    const double cx = 16.5, cy = 24.5;
    for (int i = 0; i < 3; ++i) p.ellipse(cx, cy, 15.0, 6.0, i * M_PI / 3.0 + M_PI / 2.0, kBlue);
    p.disc(cx, cy, 3.5, kRed);
    p.disc(cx, cy - 15.0, 1.6, kYellow);
    p.disc(cx + 12.5, cy + 7.0, 1.6, kYellow);
    p.disc(cx - 12.5, cy + 7.0, 1.6, kYellow);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_emblem output-file\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (const Picture& picture : {detector(), spectrum(), atom()}) {
        const std::vector<std::uint8_t> image = picture.image();
        if (image.size() > kBufferBytes) {
            std::cerr << "make_emblem: a picture exceeds the 6144-byte buffer\n";
            return 1;
        }
        const auto count = static_cast<std::uint16_t>(image.size());
        out.put(static_cast<char>(count & 0xFF));
        out.put(static_cast<char>(count >> 8));
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    if (!out) {
        std::cerr << "make_emblem: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
