#pragma once
// The PostScript plot file of a page copy: one stream at a time, open while a
// plot is being mirrored. Every drawing routine appends whole records (text
// lines ending in CR LF) to the body, which the prolog wraps in the procedure
// `pict`; the trailer places the page (portrait or landscape) and calls `pict`
// once.
//
// Page coordinates: output::kPagePoint, a screen point (x, y) mapping to
// (int(0.8 x + 40.5), int(0.8 (930 - y) + 0.5)).
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/output/core/postscript_strings.hpp"
#include "analysis/state/display_records.hpp"
#include "analysis/state/page_copy.hpp"
#include "devlib/util/records.hpp"

namespace files {

// The standard page mapping of a screen column and row.
std::int32_t postscript_page_x(double screen_x);
std::int32_t postscript_page_y(double screen_y);

// Text made safe for a PostScript string (the core's).
using output::escape_postscript_string;

// Creates (or replaces) the file at `path`, writes the prolog and makes it the
// page's open stream; the orientation is kept for the trailer. False when the
// file cannot be created (nothing is left open).
bool begin_postscript_file(state::PageCopy& page, const std::filesystem::path& path, bool landscape);

// Writes the trailer and closes the stream. False when any record of the file
// could not be written (a full disk, for example); the file is closed anyway.
bool finish_postscript_file(state::PageCopy& page);

// Closes and forgets the stream without a trailer (the plot was cancelled).
void abandon_postscript_file(state::PageCopy& page);

bool postscript_file_open(const state::PageCopy& page);
std::filesystem::path postscript_file_path(const state::PageCopy& page);

// The open stream; a stream that discards everything when none is open.
std::ostream& postscript_stream(state::PageCopy& page);

// Appends one body record to the open stream (nothing when none is open).
void write_postscript_record(state::PageCopy& page, std::string_view record);

// A text item: the first n characters of text (blank-padded when shorter) at
// page point (x, y), standing below it. A size above 100 selects Helvetica in
// size - 100 and lowers the caller's variable by 100; any other size Courier.
// A six-character text with alpha, beta or gamma in fifth place has that
// letter written in the Symbol font. The text stands half a bar row of the
// screen layout below the point.
void write_postscript_text(state::PageCopy& page, const state::ScreenLayout& layout, std::string_view text,
                           std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t& size);
void write_postscript_text(state::PageCopy& page, const state::ScreenLayout& layout, std::string_view text,
                           std::int32_t n, std::int32_t x, std::int32_t y, const std::int32_t& size);

}  // namespace files
