// Makes the two bitmap fonts of korlan:
//   MORVETA.FON  8 x 14 glyphs for text at an 8-pixel pitch, taken from rows
//                2-15 of GNU Unifont's 8 x 16 glyphs (Debian package unifont,
//                GPL-2+; the derived font file is distributed under the same
//                terms); the places of "^", "_" and "`" hold alpha, beta and
//                gamma, which the X-ray labels reach as code page 737 codes 152-154;
//   MORVEKI.FON  8 x 8 glyphs for 8 x 8 cells, drawn by hand in
//                cell_font_sheet.hpp (this project's own drawing, under the
//                project's licence): squeezing 16-row glyphs into 8 rows blurs
//                digits and capitals into bars.
// Each file: 94 records of 74 bytes for the codes 33-126 (width and height as
// two decimal digits each, then the rows, two pixels a byte, high half-byte left).
//
// Usage: make_glyph_fonts unifont.hex output-folder
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cell_font_sheet.hpp"

namespace {

using Bitmap = std::array<std::uint8_t, 16>;  // 16 rows, bit 7 the left pixel
constexpr int kGlyphs = 94;
constexpr std::size_t kRecordBytes = 74;
using Record = std::array<std::uint8_t, kRecordBytes>;

bool read_unifont(const std::string& path, std::map<unsigned, Bitmap>& glyphs) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string bits = line.substr(colon + 1);
        if (bits.size() != 32) continue;  // only the 8-pixel-wide glyphs
        const unsigned code = static_cast<unsigned>(std::stoul(line.substr(0, colon), nullptr, 16));
        Bitmap bitmap{};
        for (int row = 0; row < 16; ++row) {
            bitmap[row] = static_cast<std::uint8_t>(std::stoul(bits.substr(2 * row, 2), nullptr, 16));
        }
        glyphs[code] = bitmap;
    }
    return true;
}

// rows[r] is one row of 8 pixels, bit 7 the left one.
template <std::size_t H>
Record make_record(const std::array<std::uint8_t, H>& rows) {
    Record record{};
    record[0] = 0;
    record[1] = 8;
    record[2] = static_cast<std::uint8_t>(H / 10);
    record[3] = static_cast<std::uint8_t>(H % 10);
    std::size_t at = 4;
    for (std::uint8_t bits : rows) {
        for (int pair = 0; pair < 4; ++pair) {
            const bool left = bits & (0x80 >> (2 * pair));
            const bool right = bits & (0x40 >> (2 * pair));
            record[at++] = static_cast<std::uint8_t>((left ? 0xF0 : 0) | (right ? 0x0F : 0));
        }
    }
    return record;
}

std::array<std::uint8_t, 14> text_rows(const Bitmap& glyph) {
    std::array<std::uint8_t, 14> rows{};
    for (int r = 0; r < 14; ++r) rows[r] = glyph[r + 2];
    return rows;
}

// The hand-drawn cell glyphs, by glyph index 0..93; false (with a message)
// when the sheet is not 94 well-formed cells in code order.
bool read_cell_sheet(std::string_view sheet, std::array<std::array<std::uint8_t, 8>, kGlyphs>& glyphs) {
    constexpr std::size_t kCellWidth = 5, kCellStride = 8, kPerBlock = 8;
    std::vector<std::string_view> labels, rows;
    while (!sheet.empty()) {
        const std::size_t end = sheet.find('\n');
        const std::string_view line = sheet.substr(0, end);
        sheet = end == std::string_view::npos ? std::string_view{} : sheet.substr(end + 1);
        if (line.empty()) continue;
        (line.front() == ';' ? labels : rows).push_back(line);
    }
    if (rows.size() != labels.size() * 8) {
        std::cerr << "make_glyph_fonts: cell sheet: each label line needs eight rows\n";
        return false;
    }
    int g = 0;
    for (std::size_t block = 0; block < labels.size(); ++block) {
        for (std::size_t cell = 0; cell < kPerBlock && g < kGlyphs; ++cell, ++g) {
            const std::size_t at = cell * kCellStride;
            const char code = static_cast<char>(33 + g);
            if (labels[block].size() <= at + 2 || labels[block][at + 2] != code) {
                std::cerr << "make_glyph_fonts: cell sheet: glyph " << code << " is not where expected\n";
                return false;
            }
            for (std::size_t r = 0; r < 8; ++r) {
                const std::string_view row = rows[block * 8 + r];
                std::uint8_t bits = 0;
                for (std::size_t c = 0; c < kCellWidth; ++c) {
                    const char pixel = at + c < row.size() ? row[at + c] : ' ';
                    if (pixel != '#' && pixel != '.') {
                        std::cerr << "make_glyph_fonts: cell sheet: glyph " << code << " row " << r << " is malformed\n";
                        return false;
                    }
                    if (pixel == '#') bits = static_cast<std::uint8_t>(bits | (0x40 >> c));
                }
                glyphs[static_cast<std::size_t>(g)][r] = bits;
            }
        }
    }
    if (g != kGlyphs) {
        std::cerr << "make_glyph_fonts: cell sheet holds " << g << " glyphs, not " << kGlyphs << '\n';
        return false;
    }
    return true;
}

bool write_font(const std::string& path, const std::array<Record, kGlyphs>& records) {
    std::ofstream out(path, std::ios::binary);
    for (const Record& record : records) out.write(reinterpret_cast<const char*>(record.data()), kRecordBytes);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_glyph_fonts unifont.hex output-folder\n";
        return 2;
    }
    std::map<unsigned, Bitmap> glyphs;
    if (!read_unifont(argv[1], glyphs)) {
        std::cerr << "make_glyph_fonts: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::array<std::array<std::uint8_t, 8>, kGlyphs> cell_glyphs{};
    if (!read_cell_sheet(glyphfonts::kCellFontSheet, cell_glyphs)) return 1;
    const std::map<unsigned, unsigned> text_substitutes = {{'^', 0x03B1}, {'_', 0x03B2}, {'`', 0x03B3}};
    std::array<Record, kGlyphs> text{};
    std::array<Record, kGlyphs> cells{};
    for (int g = 1; g <= kGlyphs; ++g) {
        const unsigned code = 32 + static_cast<unsigned>(g);
        const auto substitute = text_substitutes.find(code);
        const unsigned text_code = substitute == text_substitutes.end() ? code : substitute->second;
        if (!glyphs.count(text_code)) {
            std::cerr << "make_glyph_fonts: no 8-pixel glyph for U+" << std::hex << text_code << '\n';
            return 1;
        }
        text[g - 1] = make_record(text_rows(glyphs.at(text_code)));
        cells[g - 1] = make_record(cell_glyphs[static_cast<std::size_t>(g - 1)]);
    }
    const std::string folder = argv[2];
    if (!write_font(folder + "/MORVETA.FON", text) || !write_font(folder + "/MORVEKI.FON", cells)) {
        std::cerr << "make_glyph_fonts: cannot write the fonts into " << folder << '\n';
        return 1;
    }
    return 0;
}
