#pragma once
// Reads a spectrum file, plain or keyword layout, with its optional trailer,
// into memory. Nothing here touches the program's records: the slot panel
// decides what to store (and stores nothing of a file that failed).
//
// Plain layout: see plain_spectrum_layout.hpp.
// Keyword layout: free text, then a line starting "Conversion " with the
// channel count in columns 17-64; five lines on, a line starting "Calibration"
// with A B [C] in columns 26-73; free text up to a line starting "Data:"; then
// channel index and count pairs.
// Trailer (both layouts, optional): three lines after the last counts read;
// line 1 columns 29-39 the start date and time, line 3 columns 26-35 the live
// time in seconds.
// A file of more than 4096 channels (up to 8192) is split into two pieces of
// one slot each; the second starts again on the line that held the first
// piece's last counts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/specfiles/plain_spectrum_layout.hpp"

namespace specfiles {

inline constexpr int kSlotChannels = 4096;
inline constexpr int kMaxFileChannels = 2 * kSlotChannels;
inline constexpr int kDateTimeLength = 11;

enum class SpectrumLayout { plain, keyword };

enum class LoadError {
    none,
    cannot_open,
    not_a_spectrum,              // no "Conversion " line within the first 50 lines
    misplaced_calibration_line,  // the fifth line after it is no "Calibration" line
    unreadable_channel_count,
    unreadable_calibration,      // keyword calibration line
    no_channels,                 // channel count 0 or negative
    too_many_channels,           // more than two slots can hold
    missing_calibration_line,    // plain file that ends after its header
    missing_data_line,           // keyword file that ends before "Data:"
    bad_count,                   // a count that is not a number
};

struct SpectrumPiece {
    std::int16_t channel_count = 0;
    Calibration calibration;
    std::array<std::int32_t, kSlotChannels> counts{};  // channel x at index x - 1; 0 where the file ended
    int rows_done = 0;                                  // count rows gone through, for the progress bar
    int file_channel_offset = 0;                        // file channel = piece channel + offset
};

struct SpectrumTrailer {
    std::optional<std::string> start_date_time;  // 11 characters as they stand
    std::optional<std::int32_t> live_time_seconds;
};

struct SpectrumFileContents {
    LoadError error = LoadError::none;
    // The line (from 1) a failure was found on; one past the last line when
    // the file ended too early; 0 when the file could not be opened.
    long error_line = 0;
    SpectrumLayout layout = SpectrumLayout::plain;
    // Set when the load overwrites the shared reference FWHM (0 when the header has none).
    std::optional<float> reference_fwhm;
    int total_channels = 0;
    int piece_count = 0;  // 1, or 2 for a split file
    std::array<SpectrumPiece, 2> pieces;
    SpectrumTrailer trailer;

    bool ok() const { return error == LoadError::none; }
};

// `name` is the name the user gave (its ending decides the keyword layout).
void read_spectrum_file(std::istream& in, std::string_view name, SpectrumFileContents& contents);
void read_spectrum_file(const std::filesystem::path& path, std::string_view name,
                        SpectrumFileContents& contents);

// A name that ends in "TSV" or "tsv" (trailing blanks aside) is read as the keyword layout.
bool names_keyword_layout(std::string_view name);

// Count rows of a piece: ten channels a row.
constexpr int count_rows(int channel_count) { return (channel_count + 9) / 10; }

}  // namespace specfiles
