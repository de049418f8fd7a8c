// Makes the two bitmap fonts of korlan from GNU Unifont's 8 x 16 glyphs:
//   MORVETA.FON  8 x 14 glyphs (Unifont rows 2-15) for text at an 8-pixel pitch;
//                the places of "^", "_" and "`" hold alpha, beta and gamma, which
//                the X-ray labels reach as code page 737 codes 152-154;
//   MORVEKI.FON  8 x 8 glyphs (Unifont rows 2-15 folded into 8) for 8 x 8 cells.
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

// Rows 2-15 folded into 8: each output row joins the source rows it covers,
// so no stroke is lost.
std::array<std::uint8_t, 8> cell_rows(const Bitmap& glyph) {
    std::array<std::uint8_t, 8> rows{};
    for (int r = 0; r < 8; ++r) {
        const int first = 2 + (r * 14) / 8;
        const int last = 2 + ((r + 1) * 14) / 8;
        for (int source = first; source < last; ++source) rows[r] |= glyph[source];
    }
    return rows;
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
    const std::map<unsigned, unsigned> text_substitutes = {{'^', 0x03B1}, {'_', 0x03B2}, {'`', 0x03B3}};
    std::array<Record, kGlyphs> text{};
    std::array<Record, kGlyphs> cells{};
    for (int g = 1; g <= kGlyphs; ++g) {
        const unsigned code = 32 + static_cast<unsigned>(g);
        const auto substitute = text_substitutes.find(code);
        const unsigned text_code = substitute == text_substitutes.end() ? code : substitute->second;
        if (!glyphs.count(text_code) || !glyphs.count(code)) {
            std::cerr << "make_glyph_fonts: no 8-pixel glyph for U+" << std::hex << text_code << '\n';
            return 1;
        }
        text[g - 1] = make_record(text_rows(glyphs.at(text_code)));
        cells[g - 1] = make_record(cell_rows(glyphs.at(code)));
    }
    const std::string folder = argv[2];
    if (!write_font(folder + "/MORVETA.FON", text) || !write_font(folder + "/MORVEKI.FON", cells)) {
        std::cerr << "make_glyph_fonts: cannot write the fonts into " << folder << '\n';
        return 1;
    }
    return 0;
}
