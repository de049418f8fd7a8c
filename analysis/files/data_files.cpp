/*
 * Finds installation files by trying a fixed list of folders and opens them as streams. A signed
 * unit number carries the mode in and the outcome back: a negative value asks for binary, and 0 on
 * return means nothing was opened. The font loader at the end is built on that call.
 */
#include "analysis/files/data_files.hpp"

#include <array>
#include <cstdlib>

#include "analysis/state/records.hpp"
#include "platform/dos_files.hpp"

using namespace state;

namespace files {

namespace {

constexpr std::array<std::string_view, 3> kDataFolders = {"", "C:\\DOS\\", "C:\\KORLAN\\"};

// Reads whole glyph records in file order; a short file stops the reading.
bool read_glyph_font(std::string_view name, GlyphFont& font) {
    // Negative for binary: in text mode Windows would alter CR LF pairs and stop at a 0x1A byte
    // within the glyph data.
    std::int16_t unit = -50;
    std::ifstream in = locate_and_open_data_file(name, unit);
    if (unit == 0) return false;
    for (int g = 1; g <= GlyphFont::kGlyphs; ++g) {
        std::array<std::uint8_t, GlyphFont::kRecordBytes> record{};
        in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        auto& target = font.glyph[g];
        // Copies just the bytes that arrived, so a glyph cut off midway keeps its old tail.
        for (std::size_t i = 0; i < got; ++i) target[i] = record[i];
        if (got < record.size()) break;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> locate_data_file(std::string_view name) {
    if (!platform::is_plain_file_name(name)) return std::nullopt;
    for (std::string_view folder : kDataFolders) {
        if (auto found = platform::find_file(platform::map_dos_folder(folder), name)) return found;
    }
    return std::nullopt;
}

std::ifstream locate_and_open_data_file(std::string_view name, std::int16_t& unit) {
    std::ifstream stream;
    const auto path = locate_data_file(name);
    if (!path) {
        unit = 0;
        return stream;
    }
    // The sign has to be read before unit is overwritten with its absolute value.
    const bool binary = unit < 0;
    stream.open(*path, binary ? std::ios::in | std::ios::binary : std::ios::in);
    if (!stream.is_open()) {
        unit = 0;
        return stream;
    }
    unit = static_cast<std::int16_t>(std::abs(unit));
    return stream;
}

bool load_glyph_fonts(GlyphFonts& fonts) {
    // The second font is read only if the first was found; when the second is missing, the cell
    // font has already been replaced.
    return read_glyph_font("MORVEKI.FON", fonts.cell) && read_glyph_font("MORVETA.FON", fonts.text);
}

}  // namespace files
