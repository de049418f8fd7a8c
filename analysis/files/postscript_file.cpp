/*
 * Writes a plot as a PostScript file whose drawing records form the body of one procedure.
 * Beginning a file opens the stream and writes the prolog, drawing appends records, and finishing
 * closes the procedure, places the page and runs it. Abandoning closes the stream without that
 * ending. All three share the stream in PageCopy, and whether it is open decides where records go.
 */
#include "analysis/files/postscript_file.hpp"

#include <cmath>
#include <fstream>

#include "analysis/output/core/postscript_strings.hpp"
#include "analysis/state/records.hpp"
#include "analysis/output/core/page_transform.hpp"
#include "devlib/screen/pspaths.hpp"
#include "devlib/util/numeric.hpp"

using namespace state;

namespace files {

namespace {

// The `/pict {` near the end stays open on purpose: the body follows it, and
// finish_postscript_file writes the matching `} def`. The F names defined here are the font sizes
// that text records can call.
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

// Gives exactly n characters: "ab" with n = 4 becomes "ab" and two blanks, "abcdef" becomes
// "abcd". Zero or less returns early, as a negative n would turn into a huge size_t.
std::string padded_prefix(std::string_view text, std::int32_t n) {
    if (n <= 0) return {};
    std::string piece(text.substr(0, static_cast<std::size_t>(n)));
    piece.resize(static_cast<std::size_t>(n), ' ');
    return piece;
}

bool is_small_alpha_beta_gamma(char c) {
    // Where char is signed these codes are negative, so the range test needs the unsigned value.
    const auto code = static_cast<unsigned char>(c);
    return code >= 152 && code <= 154;
}

}  // namespace

// Column 100 gives 0.8 * 100 + 40.5 = 120.5, hence 120. Page rows run upward: row 930 maps to 0
// and row 430 to 400.
std::int32_t postscript_page_x(double screen_x) { return saturate_to_int32(output::kPagePoint.x(screen_x)); }
std::int32_t postscript_page_y(double screen_y) { return saturate_to_int32(output::kPagePoint.y(screen_y)); }

bool begin_postscript_file(PageCopy& page, const std::filesystem::path& path, bool landscape) {
    if (page.file.is_open()) page.file.close();
    // Drops error bits left by an earlier file, which would otherwise outlast it.
    page.file.clear();
    page.file.open(path, std::ios::binary | std::ios::trunc);
    if (!page.file.is_open()) return false;
    page.path = path;
    page.landscape = landscape;
    // The leading :: picks the stream version; inside this namespace the plain name finds the
    // PageCopy one.
    for (std::string_view record : kProlog) ::write_postscript_record(page.file, record);
    return true;
}

bool finish_postscript_file(PageCopy& page) {
    if (!page.file.is_open()) return false;
    std::ostream& out = page.file;
    ::write_postscript_record(out, "");
    ::write_postscript_record(out, " } def");
    // The order matters, as each transform acts in the coordinates left by the one before it.
    if (page.landscape) {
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
    // Flushed before the test, so that a failure to write buffered records shows in good(); the
    // close can fail too and is checked after it.
    page.file.flush();
    const bool written = page.file.good();
    page.file.close();
    return written && !page.file.fail();
}

// The partly written file stays on disk; only the stream is closed and its error state reset.
void abandon_postscript_file(PageCopy& page) {
    if (page.file.is_open()) page.file.close();
    page.file.clear();
}

bool postscript_file_open(const PageCopy& page) { return page.file.is_open(); }
std::filesystem::path postscript_file_path(const PageCopy& page) { return page.path; }

// Thanks to the discard stream, drawing code can write without asking whether a page copy is
// running.
std::ostream& postscript_stream(PageCopy& page) {
    if (page.file.is_open()) return page.file;
    return page.discard;
}

void write_postscript_record(PageCopy& page, std::string_view record) {
    ::write_postscript_record(postscript_stream(page), record);
}

// A size of 112 selects Helvetica F12 and leaves 12 in the caller's variable, so a second call
// with that variable writes in Courier.
void write_postscript_text(PageCopy& page, const ScreenLayout& layout, std::string_view text, std::int32_t n,
                           std::int32_t x, std::int32_t y, std::int32_t& size) {
    const bool helvetica = size > 100;
    if (helvetica) size -= 100;
    write_postscript_record(page, (helvetica ? "/Helvetica F" : "/Courier F") + rec::I(size, 2));
    // With h = 16 and y = 100 the text goes to 100 - 8 - 1 = 91; the halving drops a remainder.
    const std::int32_t below = y - (layout.h / 2) - 1;  // the text stands below the point
    const std::string piece = padded_prefix(text, n);
    if (n == 6 && is_small_alpha_beta_gamma(piece[4])) {
        write_postscript_record(page, rec::I(x, 5) + rec::I(below, 5) + " mt (" +
                                escape_postscript_string(piece.substr(0, 4)) + ") show");
        write_postscript_record(page, "/Symbol F" + rec::I(size, 2));
        write_postscript_record(page, std::string("(") + map_greek_to_symbol_letter(piece[4]) +
                                ") show");
        // The last character has no `mt` of its own: each `show` leaves the current point at the
        // end of its text, and this one carries on from there.
        write_postscript_record(page, "/Courier F" + rec::I(size, 2));
        write_postscript_record(page, "(" + escape_postscript_string(piece.substr(5, 1)) + ") show");
        return;
    }
    write_postscript_record(page, rec::I(x, 5) + rec::I(below, 5) + " mt (" +
                            escape_postscript_string(piece) + ") show");
}

void write_postscript_text(PageCopy& page, const ScreenLayout& layout, std::string_view text, std::int32_t n,
                           std::int32_t x, std::int32_t y, const std::int32_t& size) {
    // The non-const copy takes the lowering by 100 and also selects the other overload; passing
    // size itself would call this function again without end.
    std::int32_t local = size;
    write_postscript_text(page, layout, text, n, x, y, local);
}

}  // namespace files
