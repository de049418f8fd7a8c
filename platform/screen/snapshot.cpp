// Snapshots: the framebuffer as a 4-bit indexed PNG with the palette as it
// stands, so a checker reads back the palette indexes exactly. The file is
// written beside its target and renamed, so a failed write keeps the old one;
// the caller reports the failure.
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/screen.hpp"
#include "platform/session.hpp"

namespace platform {
namespace {

constexpr std::size_t kRowBytes = kScreenWidth / 2;

std::uint8_t level_to_8_bits(std::uint8_t level) { return static_cast<std::uint8_t>(level * 255 / 63); }

// Holds nothing that needs a destructor: libpng leaves by longjmp on errors.
bool encode_png(std::FILE* file, const png_color* palette, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, kColourCount);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_snapshot(const std::string& path) {
    std::array<png_color, kColourCount> palette{};
    for (int i = 0; i < kColourCount; ++i) {
        const PaletteEntry entry = palette_entry(i);
        palette[i] = {level_to_8_bits(entry.red), level_to_8_bits(entry.green), level_to_8_bits(entry.blue)};
    }
    const auto pixels = framebuffer();
    std::vector<png_byte> packed(kRowBytes * kScreenHeight);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        packed[i] = static_cast<png_byte>(((pixels[2 * i] & 0x0F) << 4) | (pixels[2 * i + 1] & 0x0F));
    }
    std::vector<png_bytep> rows(kScreenHeight);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &packed[y * kRowBytes];

    const std::filesystem::path target = path;
    std::filesystem::path partial = target;
    partial += ".tmp";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return false;
    const bool encoded = encode_png(file, palette.data(), rows.data());
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (encoded && closed) std::filesystem::rename(partial, target, error);
    if (!encoded || !closed || error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace platform
