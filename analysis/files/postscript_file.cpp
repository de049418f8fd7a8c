#include "analysis/files/postscript_file.hpp"

#include <cmath>
#include <fstream>
#include <streambuf>

#include "analysis/output/core/postscript_strings.hpp"
#include "analysis/state/records.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/screen/pspaths.hpp"
#include "devlib/util/numeric.hpp"

using namespace state;

namespace files {

namespace {

class DiscardBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct OpenStream {
    std::ofstream file;
    std::filesystem::path path;
};

OpenStream& open_stream() {
    static OpenStream stream;
    return stream;
}

std::ostream& discard_stream() {
    static DiscardBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

constexpr std::string_view kProlog[] = {
    "%% Postscript Output, korlan spectrum plot.",
    "/mt {moveto} def",
    "/lt {lineto} def",
    "/ms {moveto (.) show} def",
    "/F11 {findfont 11 scalefont setfont} def",
    "/F12 {findfont 12 scalefont setfont} def",
    "/F14 {findfont 14 scalefont setfont} def",
    "/F16 {findfont 16 scalefont setfont} def",
    "",
    "save",
    "20 dict begin",
    "",
    "/pict {",
    "1 setlinewidth",
};

std::string padded_prefix(std::string_view text, std::int32_t n) {
    if (n <= 0) return {};
    std::string piece(text.substr(0, static_cast<std::size_t>(n)));
    piece.resize(static_cast<std::size_t>(n), ' ');
    return piece;
}

bool is_small_alpha_beta_gamma(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 152 && code <= 154;
}

}  // namespace

std::int32_t postscript_page_x(double screen_x) { return saturate_to_int32(output::kPagePoint.x(screen_x)); }
std::int32_t postscript_page_y(double screen_y) { return saturate_to_int32(output::kPagePoint.y(screen_y)); }

bool begin_postscript_file(const std::filesystem::path& path, bool landscape) {
    OpenStream& stream = open_stream();
    if (stream.file.is_open()) stream.file.close();
    stream.file.clear();
    stream.file.open(path, std::ios::binary | std::ios::trunc);
    if (!stream.file.is_open()) return false;
    stream.path = path;
    postscript_landscape = landscape;
    for (std::string_view record : kProlog) ::write_postscript_record(stream.file, record);
    return true;
}

bool finish_postscript_file() {
    OpenStream& stream = open_stream();
    if (!stream.file.is_open()) return false;
    std::ostream& out = stream.file;
    ::write_postscript_record(out, "");
    ::write_postscript_record(out, " } def");
    if (postscript_landscape) {
        ::write_postscript_record(out, "  970 70 translate");
        ::write_postscript_record(out, "  90 rotate");
        ::write_postscript_record(out, "  1.25 1.25 scale");
    } else {
        ::write_postscript_record(out, "  40 0 translate");
    }
    ::write_postscript_record(out, "  pict");
    ::write_postscript_record(out, "");
    ::write_postscript_record(out, "showpage");
    ::write_postscript_record(out, "%%Trailer:");
    ::write_postscript_record(out, "\x04");  // end of job for the printer
    stream.file.flush();
    const bool written = stream.file.good();
    stream.file.close();
    return written && !stream.file.fail();
}

void abandon_postscript_file() {
    OpenStream& stream = open_stream();
    if (stream.file.is_open()) stream.file.close();
    stream.file.clear();
}

bool postscript_file_open() { return open_stream().file.is_open(); }
std::filesystem::path postscript_file_path() { return open_stream().path; }

std::ostream& postscript_stream() {
    OpenStream& stream = open_stream();
    if (stream.file.is_open()) return stream.file;
    return discard_stream();
}

void write_postscript_record(std::string_view record) {
    ::write_postscript_record(postscript_stream(), record);
}

void write_postscript_text(std::string_view text, std::int32_t n, std::int32_t x,
                           std::int32_t y, std::int32_t& size) {
    const bool helvetica = size > 100;
    if (helvetica) size -= 100;
    write_postscript_record((helvetica ? "/Helvetica F" : "/Courier F") + rec::I(size, 2));
    const std::int32_t below = y - (screen_layout.h / 2) - 1;  // the text stands below the point
    const std::string piece = padded_prefix(text, n);
    if (n == 6 && is_small_alpha_beta_gamma(piece[4])) {
        write_postscript_record(rec::I(x, 5) + rec::I(below, 5) + " mt (" +
                                escape_postscript_string(piece.substr(0, 4)) + ") show");
        write_postscript_record("/Symbol F" + rec::I(size, 2));
        write_postscript_record(std::string("(") + map_greek_to_symbol_letter(piece[4]) +
                                ") show");
        write_postscript_record("/Courier F" + rec::I(size, 2));
        write_postscript_record("(" + escape_postscript_string(piece.substr(5, 1)) + ") show");
        return;
    }
    write_postscript_record(rec::I(x, 5) + rec::I(below, 5) + " mt (" +
                            escape_postscript_string(piece) + ") show");
}

void write_postscript_text(std::string_view text, std::int32_t n, std::int32_t x,
                           std::int32_t y, const std::int32_t& size) {
    std::int32_t local = size;
    write_postscript_text(text, n, x, y, local);
}

}  // namespace files
