/*
 * Converts a screen of colour indexes into printer bytes, turning it by walking the columns from
 * the left and each column from the bottom up. A dump wraps the screen in a DumpFile, checks its
 * size before reading a pixel, then appends the start commands, the image data and the closing
 * commands and moves the bytes out. The two black-and-white dumps share the rule for which colours
 * print and the replacement of one byte value; the two colour dumps share one routine that differs
 * by plane count and tables. Row buffers are reused between columns, and their margins keep the
 * zeros they start with.
 */
#include "analysis/output/core/screen_dumps.hpp"

#include <array>
#include <string_view>

namespace output {
namespace {

constexpr int kBarRowHeight = 19;
constexpr std::uint8_t kEndOfFileMark = 0x1A, kEndOfFileStandIn = 0x19;

class DumpFile {
public:
    // Keeps a view of the caller's pixels, not a copy; the object lives within a single dump call.
    explicit DumpFile(std::span<const std::uint8_t> screen) : screen_(screen) {}

    // Has to hold before colour() is called, which checks no bounds: 640 * 480 = 307200 bytes.
    bool usable() const { return screen_.size() == static_cast<std::size_t>(kDumpScreenWidth) * kDumpScreenHeight; }
    // The mask keeps the result within 0-15, the range of the 16-entry colour tables.
    int colour(int x, int y) const { return screen_[static_cast<std::size_t>(y) * kDumpScreenWidth + x] & 0x0F; }

    // Record text: a blank before an ESC is written as " \x1b..." by the callers.
    void bytes(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }
    void bytes(std::span<const std::uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
    void line_end() { bytes("\r\n"); }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::span<const std::uint8_t> screen_;
    std::vector<std::uint8_t> out_;
};

bool prints_dot(int colour) { return colour != 0 && colour != 5 && colour != 12; }

// 1A and 19 differ in the two lowest bits alone, so the replacement moves one dot to its neighbour
// and keeps the number of dots.
std::uint8_t without_end_of_file_mark(std::uint8_t byte) {
    return byte == kEndOfFileMark ? kEndOfFileStandIn : byte;
}

// End of raster graphics, then the printer's reset.
void end_pcl_raster(DumpFile& file) {
    file.bytes(" \x1b*rB");
    file.line_end();
    file.bytes(" \x1b" "E");
    file.line_end();
}

// The default callback is empty, and calling an empty std::function throws.
void report(const DumpProgress& progress, int percent) {
    if (progress) progress(percent);
}

}  // namespace

std::vector<std::uint8_t> dump_screen_epson(std::span<const std::uint8_t> screen, const DumpProgress& progress) {
    DumpFile file(screen);
    if (!file.usable()) return {};
    constexpr int kTopRow = 2 * kBarRowHeight + 2;       // 40
    constexpr int kStartRow = kDumpScreenHeight - 36;    // 444
    constexpr std::size_t kFirstByte = 73;               // 1-based place of the start row
    // Rows 444 to 40 fill indexes 72 to 476; the bytes on both sides stay zero and print as
    // margin.
    std::array<std::uint8_t, 512> strip{};
    file.bytes(" \x1b" "3\x18");
    file.line_end();
    int s = 0;
    // Runs from x0 = 1 to 625, which makes 79 strips; column 0 and columns 633-639 are not
    // printed.
    for (int x0 = 1; x0 + 7 < kDumpScreenWidth; x0 += 8, ++s) {
        std::size_t at = kFirstByte - 1;
        for (int y = kStartRow; y >= kTopRow; --y, ++at) {
            std::uint8_t byte = 0;
            // The leftmost pixel takes the highest bit: dots at x0 and x0 + 7 alone give 0x81.
            for (int bit = 0; bit < 8; ++bit)
                if (prints_dot(file.colour(x0 + bit, y))) byte |= static_cast<std::uint8_t>(0x80 >> bit);
            strip[at] = without_end_of_file_mark(byte);
        }
        file.bytes(std::string_view(" \x1b*\x05\xff\x01", 6));  // bit image, count 511
        file.bytes(strip);
        file.line_end();
        // Every fourth strip reports, from 0 up to 95 at strip 76.
        if (s % 4 == 0) report(progress, 5 * s / 4);
    }
    file.bytes(" \x1b@");
    file.line_end();
    for (int i = 0; i < 12; ++i) file.line_end();
    return file.take();
}

std::vector<std::uint8_t> dump_screen_laser(std::span<const std::uint8_t> screen, const DumpProgress& progress) {
    DumpFile file(screen);
    if (!file.usable()) return {};
    constexpr int kTopRow = 2 * kBarRowHeight + 3;       // 41
    constexpr int kStartRow = kDumpScreenHeight - 33;    // 447
    // Bytes hold eight rows counted from 447, so the first one covers 440-447; this limit leaves
    // its rows 445-447 blank.
    constexpr int kLastPrintedRow = kDumpScreenHeight - 36;
    std::array<std::uint8_t, 64> row{};
    file.bytes(" \x1b*t75R\x1b*r0F\x1b&l10L\x1b&l0C\x1b*r0A\x1b*b0M");
    for (int x = 1; x < kDumpScreenWidth; ++x) {
        // Ten zero bytes come first; the 51 image bytes then fill indexes 10 to 60.
        std::size_t at = 10;
        for (int y = kStartRow; y >= kTopRow; y -= 8, ++at) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // Bit 0 is the topmost row of the group: for y = 447 it is row 440, and bit 7 is
                // row 447.
                const int pixel_y = y - 7 + bit;
                if (pixel_y <= kLastPrintedRow && prints_dot(file.colour(x, pixel_y)))
                    byte |= static_cast<std::uint8_t>(1 << bit);
            }
            row[at] = without_end_of_file_mark(byte);
        }
        // The 64 in the command has to equal the size of `row`, or the printer would take image
        // bytes for commands or the reverse.
        file.bytes("\x1b*b64W");
        file.bytes(row);
        file.bytes("\x1b&a+0.08V");
        file.line_end();
        if (x % 13 == 0) report(progress, 2 * x / 13);
    }
    end_pcl_raster(file);
    return file.take();
}

namespace {

// Dots of colours 1-15 in the first and second raster row of a pixel: for
// plane p, bit p - 1 the right dot and bit p + planes - 1 the left one.
struct ColourTables {
    std::array<std::uint8_t, 16> first, second;
};
// Three planes of two dots need six bits, so entries stay below 64.
constexpr ColourTables kCmyTables = {
    {0, 27, 45, 17, 50, 18, 36, 7, 7, 3, 33, 9, 38, 18, 38, 63},
    {0, 27, 45, 12, 22, 18, 36, 0, 56, 24, 12, 9, 52, 18, 36, 63},
};
// Four planes of two dots fill all eight bits of an entry.
constexpr ColourTables kKcmyTables = {
    {0, 102, 170, 66, 196, 68, 136, 1, 1, 6, 130, 34, 140, 68, 140, 17},
    {0, 102, 170, 40, 76, 68, 136, 0, 16, 96, 40, 34, 200, 68, 136, 17},
};

std::vector<std::uint8_t> dump_screen_inkjet(std::span<const std::uint8_t> screen, int planes,
                                             const ColourTables& tables, const DumpProgress& progress) {
    DumpFile file(screen);
    if (!file.usable()) return {};
    constexpr int kTopRow = 2 * kBarRowHeight + 3;       // 41
    constexpr int kStartRow = kDumpScreenHeight - 33;    // 447
    using Row = std::array<std::uint8_t, 128>;
    // Both raster rows are collected in one walk up the column, because the file needs them plane
    // by plane. Indexes 10 to 111 are filled; the rest stay zero.
    std::array<std::array<Row, 4>, 2> rows{};  // [raster row][plane]
    file.bytes(" \x1b*t150R\x1b*r0F\x1b&l0C\x1b(s2Q");
    file.bytes(planes == 3 ? "\x1b*r-3U\x1b*r1A" : "\x1b*r-4U\x1b*r0A");
    file.line_end();
    for (int x = 1; x < kDumpScreenWidth; ++x) {
        std::size_t at = 10;
        for (int y = kStartRow; y >= kTopRow; y -= 4, ++at) {
            for (int raster = 0; raster < 2; ++raster) {
                const auto& table = raster == 0 ? tables.first : tables.second;
                for (int p = 0; p < planes; ++p) {
                    std::uint8_t byte = 0;
                    for (int pair = 0; pair < 4; ++pair) {
                        const int pixel_y = y - 3 + pair;
                        // The last group has y = 43 and reaches up to row 40, which lies above the
                        // image and is left blank.
                        const int dots = pixel_y < kTopRow ? 0 : table[static_cast<std::size_t>(file.colour(x, pixel_y))];
                        // A pixel takes two neighbouring bits, the right dot in the lower one.
                        // With three planes, p = 1 reads table bit 1 for the right dot and bit 4
                        // for the left; the pixel with pair = 2 puts them in bits 4 and 5.
                        if ((dots >> p) & 1) byte |= static_cast<std::uint8_t>(1 << (2 * pair));
                        if ((dots >> (p + planes)) & 1) byte |= static_cast<std::uint8_t>(2 << (2 * pair));
                    }
                    rows[static_cast<std::size_t>(raster)][static_cast<std::size_t>(p)][at] = byte;
                }
            }
        }
        for (const auto& raster : rows) {
            for (int p = 0; p < planes; ++p) {
                file.bytes(" \x1b*b128V");
                file.bytes(raster[static_cast<std::size_t>(p)]);
            }
            file.line_end();
            // The V transfers carry the planes of one raster row; this W transfer of zero bytes
            // ends that row.
            file.bytes("\x1b*b0W");
            file.line_end();
        }
        if (x % 13 == 0) report(progress, 2 * x / 13);
    }
    end_pcl_raster(file);
    return file.take();
}

}  // namespace

std::vector<std::uint8_t> dump_screen_inkjet_cmy(std::span<const std::uint8_t> screen, const DumpProgress& progress) {
    return dump_screen_inkjet(screen, 3, kCmyTables, progress);
}

// The plane count has to match the table, since it sets how far the left dots are shifted.
std::vector<std::uint8_t> dump_screen_inkjet_kcmy(std::span<const std::uint8_t> screen, const DumpProgress& progress) {
    return dump_screen_inkjet(screen, 4, kKcmyTables, progress);
}

}  // namespace output
