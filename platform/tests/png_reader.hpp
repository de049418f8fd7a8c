#pragma once
// Reads an indexed PNG (as write_snapshot makes them) back into palette
// indexes and palette entries, for tests. Link with PNG::PNG.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::png_test {

struct IndexedImage {
    bool ok = false;
    int width = 0, height = 0;
    int bit_depth = 0;
    std::vector<std::uint8_t> indexes;               // width * height, row by row
    std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue in 8 bits

    int index_at(int x, int y) const { return indexes[static_cast<std::size_t>(y) * width + x]; }
};

namespace png_reader_detail {

// Holds nothing that needs a destructor: libpng leaves by longjmp on errors.
inline bool decode(std::FILE* file, IndexedImage* image, std::vector<png_bytep>* rows_out,
                   std::vector<png_byte>* pixels_out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image->width = static_cast<int>(png_get_image_width(png, info));
    image->height = static_cast<int>(png_get_image_height(png, info));
    image->bit_depth = png_get_bit_depth(png, info);
    png_colorp colours = nullptr;
    int colour_count = 0;
    png_get_PLTE(png, info, &colours, &colour_count);
    for (int i = 0; i < colour_count; ++i) image->palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    png_set_packing(png);  // one byte an index whatever the depth
    png_read_update_info(png, info);
    pixels_out->resize(static_cast<std::size_t>(image->width) * image->height);
    rows_out->resize(static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        (*rows_out)[y] = pixels_out->data() + static_cast<std::size_t>(y) * image->width;
    }
    png_read_image(png, rows_out->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace png_reader_detail

inline IndexedImage read_indexed_png(const std::string& path) {
    IndexedImage image;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return image;
    std::vector<png_bytep> rows;
    std::vector<png_byte> pixels;
    const bool decoded = png_reader_detail::decode(file, &image, &rows, &pixels);
    std::fclose(file);
    if (!decoded) return IndexedImage{};
    image.ok = true;
    image.indexes.assign(pixels.begin(), pixels.end());
    return image;
}

}  // namespace platform::png_test
