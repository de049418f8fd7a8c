#include "analysis/specfiles/spectrum_file_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <fstream>
#include <span>

#include "analysis/specfiles/free_format_fields.hpp"
#include "analysis/specfiles/text_line_cursor.hpp"

namespace specfiles {

namespace {

constexpr int kHeaderSearchLines = 3;
constexpr int kConversionSearchLines = 50;
constexpr int kLinesToCalibration = 5;
constexpr int kDataSearchLines = 100;
constexpr std::size_t kCountsPerRow = 10;
// Beyond this a file's size is not taken as the size of one read.
constexpr std::uintmax_t kMaxExpectedSize = std::uintmax_t{1} << 30;

// Columns first..last (1-based) of a line, blank-padded like a formatted read of a short record.
std::string columns(std::string_view line, std::size_t first, std::size_t last) {
    // The result has its full width even for a short line, so a line that holds just "Conversion"
    // still equals the eleven characters "Conversion ".
    std::string text(last - first + 1, ' ');
    for (std::size_t i = first; i <= last && i <= line.size(); ++i) text[i - first] = line[i - 1];
    return text;
}

// An empty line counts as blank too, since all_of holds for an empty range.
bool is_blank_line(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Has to pass before a piece is filled: with 1 to 8192 channels accepted, a piece gets at most
// 4096, which fits both its 16-bit count and its array.
bool channel_count_in_range(std::int32_t count, LoadError& error) {
    if (count <= 0) {
        error = LoadError::no_channels;
        return false;
    }
    if (count > kMaxFileChannels) {
        error = LoadError::too_many_channels;
        return false;
    }
    return true;
}

// Plain header; false when the first non-blank line is no header (the file is
// then read on as the keyword layout from where this left off).
bool read_plain_header(TextLineCursor& cursor, SpectrumFileContents& contents) {
    std::string_view line;
    for (int i = 0; i < kHeaderSearchLines; ++i) {
        if (!cursor.next_line(line)) break;
        if (!is_blank_line(line)) break;
    }
    PlainHeader header;
    const bool plain = parse_plain_header(line, header);
    contents.reference_fwhm = plain ? usable_fwhm(header.fwhm_kev) : 0.0f;
    if (plain) contents.total_channels = header.channel_count;
    return plain;
}

bool read_keyword_head(TextLineCursor& cursor, SpectrumFileContents& contents, Calibration& calibration) {
    std::string_view line;
    bool found = false;
    for (int i = 0; i < kConversionSearchLines && !found; ++i) {
        if (!cursor.next_line(line)) break;
        found = columns(line, 1, 11) == "Conversion ";
    }
    if (!found) {
        contents.error = LoadError::not_a_spectrum;
        return false;
    }
    std::array<std::string_view, 1> field;
    const std::string count_text = columns(line, 17, 64);
    if (rec::split_free_fields(count_text, field) != 1 || !rec::parse_free_item(field[0], &contents.total_channels)) {
        contents.error = LoadError::unreadable_channel_count;
        return false;
    }
    for (int i = 0; i < kLinesToCalibration; ++i) {
        if (!cursor.next_line(line)) {
            contents.error = LoadError::misplaced_calibration_line;
            return false;
        }
    }
    if (columns(line, 1, 11) != "Calibration") {
        contents.error = LoadError::misplaced_calibration_line;
        return false;
    }
    if (!parse_calibration_values(columns(line, 26, 73), calibration)) {
        contents.error = LoadError::unreadable_calibration;
        return false;
    }
    // Without a "Data:" line among the next hundred, the counts follow them all the same.
    for (int i = 0; i < kDataSearchLines; ++i) {
        if (!cursor.next_line(line)) {
            contents.error = LoadError::missing_data_line;
            return false;
        }
        if (columns(line, 1, 5) == "Data:") break;
    }
    return true;
}

// Reads the count rows of one piece; returns the counts taken from the last
// line read, which the second piece of a split file reads again.
std::size_t read_piece_counts(TextLineCursor& cursor, bool with_index, SpectrumPiece& piece,
                              LoadError& error) {
    const int rows = count_rows(piece.channel_count);
    std::span<std::int32_t> counts(piece.counts.data(), static_cast<std::size_t>(piece.channel_count));
    std::size_t on_last_line = 0;
    bool ended = false;
    for (int row = 0; row < rows; ++row) {
        // Once the file has ended, the remaining rows are only counted and their channels keep the
        // 0 they were reset to.
        if (!ended) {
            const std::size_t first = kCountsPerRow * static_cast<std::size_t>(row);
            // The last row asks for what is left: 25 channels make three rows of 10, 10 and 5
            // counts.
            const std::size_t wanted = std::min(kCountsPerRow, counts.size() - first);
            const RowResult result = read_count_row(cursor, counts.subspan(first, wanted), with_index);
            if (result.status == RowRead::bad_value) {
                error = LoadError::bad_count;
                return on_last_line;
            }
            // A row that got no counts leaves the figure of the row before it.
            if (result.filled > 0) on_last_line = result.on_last_line;
            ended = result.status == RowRead::end_of_file;
        }
        piece.rows_done = row + 1;
    }
    return on_last_line;
}

void read_trailer(TextLineCursor& cursor, SpectrumTrailer& trailer) {
    std::string_view line;
    if (!cursor.next_line(line)) return;
    trailer.start_date_time = columns(line, 29, 28 + kDateTimeLength);
    if (!cursor.next_line(line) || !cursor.next_line(line)) return;
    const std::string field = columns(line, 26, 35);
    std::array<std::string_view, 2> parts;
    const std::size_t found = rec::split_free_fields(field, parts);
    std::int32_t seconds = 0;
    if (found == 0) {
        trailer.live_time_seconds = 0;  // a blank integer field reads as 0
    } else if (found == 1 && field.find(',') == std::string::npos && rec::parse_free_item(parts[0], &seconds)) {
        trailer.live_time_seconds = seconds;
    }
}

// Energies that are 32-bit reals over every channel of the file, and a slope
// that can be divided by: else no energy axis or channel of an energy exists.
// The curve is monotone on each side of its vertex, so the largest energy in
// size lies at the first or last channel or at a channel beside the vertex.
bool gives_energies(const Calibration& calibration, int channels) {
    if (calibration.b < std::numeric_limits<float>::min()) return false;
    const auto fits = [&calibration](double x) {
        const double e = (static_cast<double>(calibration.c) * x + calibration.b) * x + calibration.a;
        return std::fabs(e) <= std::numeric_limits<float>::max();
    };
    const double last = static_cast<double>(std::max(channels, 1));
    if (!fits(1.0) || !fits(last)) return false;
    if (calibration.c == 0.0f) return true;
    const double vertex = -static_cast<double>(calibration.b) / (2.0 * calibration.c);
    if (!(vertex > 1.0 && vertex < last)) return true;
    return fits(std::floor(vertex)) && fits(std::ceil(vertex));
}

// Notes, when the read fails, the line it stopped on.
class ErrorLine {
public:
    ErrorLine(const TextLineCursor& cursor, SpectrumFileContents& contents) : cursor_(cursor), contents_(contents) {}
    ~ErrorLine() {
        if (contents_.ok()) return;
        const bool ended = contents_.error == LoadError::missing_calibration_line ||
                           contents_.error == LoadError::missing_data_line ||
                           (contents_.error == LoadError::misplaced_calibration_line && cursor_.at_end());
        contents_.error_line = std::max(1L, cursor_.lines_read() + (ended ? 1 : 0));  // an empty file: line 1
    }
    ErrorLine(const ErrorLine&) = delete;
    ErrorLine& operator=(const ErrorLine&) = delete;

private:
    const TextLineCursor& cursor_;
    SpectrumFileContents& contents_;
};

}  // namespace

bool names_keyword_layout(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // For a shorter name, size() - 3 would wrap round and substr would throw.
    if (name.size() < 3) return false;
    const std::string_view ending = name.substr(name.size() - 3);
    // Compared as they stand: "Tsv" does not count, and no dot is needed before the ending.
    return ending == "TSV" || ending == "tsv";
}

namespace {

// The file's whole text, read at once: a file of 8192 channels is a few
// hundred kilobytes, and a read per character or a seek per line cost many
// times the parsing. `expected` (the file's size, when known) lets the text
// be read in one piece. A read error ends the text, as the end of the file would.
std::string whole_text(std::istream& in, std::size_t expected = 0) {
    std::string text(expected, '\0');
    in.read(text.data(), static_cast<std::streamsize>(expected));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::array<char, 65536> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    return text;
}

void read_spectrum_text(std::string_view text, std::string_view name, SpectrumFileContents& contents) {
    contents = SpectrumFileContents{};
    TextLineCursor cursor(text);
    const ErrorLine error_line(cursor, contents);

    Calibration calibration;
    const bool plain = !names_keyword_layout(name) && read_plain_header(cursor, contents);
    contents.layout = plain ? SpectrumLayout::plain : SpectrumLayout::keyword;
    if (!plain && !read_keyword_head(cursor, contents, calibration)) return;
    if (!channel_count_in_range(contents.total_channels, contents.error)) return;
    if (plain) {
        std::string_view line;
        if (!cursor.next_line(line)) {
            contents.error = LoadError::missing_calibration_line;
            return;
        }
        calibration = plain_calibration_or_default(line);
    }
    calibration.b = usable_slope(calibration.b);
    if (!gives_energies(calibration, contents.total_channels)) {
        // As an unreadable calibration line of its layout.
        if (!plain) {
            contents.error = LoadError::unreadable_calibration;
            return;
        }
        calibration = Calibration{0.0f, 1.0f, 0.0f};
    }

    const bool with_index = !plain;
    const bool split = contents.total_channels > kSlotChannels;
    SpectrumPiece& first = contents.pieces[0];
    first.channel_count = static_cast<std::int16_t>(std::min(contents.total_channels, kSlotChannels));
    first.calibration = calibration;
    contents.piece_count = 1;
    const std::size_t reread = read_piece_counts(cursor, with_index, first, contents.error);
    if (!contents.ok()) return;
    if (!split) {
        read_trailer(cursor, contents.trailer);
        return;
    }

    // The second piece begins on the line of the first piece's last counts;
    // its calibration is the first one's curve moved by the channels before that line.
    cursor.step_back();
    SpectrumPiece& second = contents.pieces[1];
    const int offset = kSlotChannels - static_cast<int>(reread);
    const float shift = static_cast<float>(offset);
    second.file_channel_offset = offset;
    second.channel_count = static_cast<std::int16_t>(contents.total_channels - kSlotChannels);
    second.calibration.a = calibration.a + shift * calibration.b + shift * shift * calibration.c;
    second.calibration.b = calibration.b + 2.0f * shift * calibration.c;
    second.calibration.c = calibration.c;
    contents.piece_count = 2;
    read_piece_counts(cursor, with_index, second, contents.error);
    if (!contents.ok()) return;
    std::string_view skipped;
    if (cursor.next_line(skipped)) read_trailer(cursor, contents.trailer);
}

}  // namespace

void read_spectrum_file(std::istream& in, std::string_view name, SpectrumFileContents& contents) {
    read_spectrum_text(whole_text(in), name, contents);
}

void read_spectrum_file(const std::filesystem::path& path, std::string_view name,
                        SpectrumFileContents& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        contents = SpectrumFileContents{};
        contents.error = LoadError::cannot_open;
        return;
    }
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    const std::size_t expected = unknown || size > kMaxExpectedSize ? 0 : static_cast<std::size_t>(size);
    read_spectrum_text(whole_text(in, expected), name, contents);
}

}  // namespace specfiles
