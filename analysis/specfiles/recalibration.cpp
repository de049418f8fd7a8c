/*
 * Fits an energy curve through up to three points and puts a calibration into a plain spectrum
 * file. The rewrite holds the old file in memory, parses that text as a spectrum, splits it into
 * lines and builds the new text from them. The result goes to a scratch file, which must pass the
 * read-back before the backup is written, and the rename comes last. Each failure before the
 * rename removes the scratch file, so a new step that can fail must do the same.
 */
#include "analysis/specfiles/recalibration.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/specfiles/plain_spectrum_layout.hpp"
#include "analysis/specfiles/spectrum_file_reader.hpp"
#include "analysis/specfiles/squeeze_blanks.hpp"
#include "devlib/util/records.hpp"
#include "devlib/util/replace_file.hpp"

namespace specfiles {

namespace {

namespace fs = std::filesystem;

constexpr int kHeaderSearchLines = 3;  // as the reader looks for the plain header
constexpr int kCountsPerRow = 10;

// The rename would replace a file whatever its mode: one the user may not
// write, or that carries no write permission at all (which does not stop
// root), is left as it is.
bool may_be_rewritten(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(file.c_str(), W_OK) == 0;
}

struct Line {
    std::string text;  // without its end
    std::string end;   // "\r\n", "\n" or "" (the last line of a file without a final end)
};

// Joining text and end of all lines gives back the contents exactly, which lets the rewrite copy
// lines unchanged. A carriage return counts as part of the end only directly before a newline, and
// a final newline adds no empty line after it.
std::vector<Line> split_keeping_ends(const std::string& contents) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < contents.size()) {
        const std::size_t newline = contents.find('\n', start);
        const std::size_t stop = newline == std::string::npos ? contents.size() : newline;
        Line line{contents.substr(start, stop - start), newline == std::string::npos ? "" : "\n"};
        if (!line.end.empty() && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.end = "\r\n";
        }
        lines.push_back(std::move(line));
        start = stop + 1;
    }
    return lines;
}

bool is_blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool read_whole(const fs::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The index of the first line after the count rows: every read of a row
// starts on a new line and takes as many further lines as its counts need.
std::size_t end_of_count_rows(const std::vector<Line>& lines, std::size_t first, int channels) {
    std::size_t i = first;
    std::array<std::string_view, kCountsPerRow> fields;
    for (int done = 0; done < channels && i < lines.size();) {
        int need = std::min(kCountsPerRow, channels - done);
        // The row is booked in full before its lines are consumed. For 1024 channels this makes
        // 102 rows of ten and one of four, so 103 lines when each row has its own.
        done += need;
        while (need > 0 && i < lines.size()) {
            // Capping at need ignores surplus fields on a line, as the count reader does. A blank
            // line yields no fields and is stepped over.
            need -= static_cast<int>(std::min<std::size_t>(rec::split_free_fields(lines[i].text, fields),
                                                           static_cast<std::size_t>(need)));
            ++i;
        }
    }
    return i;
}

bool reads_back(const fs::path& written, const std::string& name, const SpectrumFileContents& old,
                const Calibration& calibration) {
    const auto back = std::make_unique<SpectrumFileContents>();  // two slots of counts: off the stack
    const SpectrumFileContents& again = *back;
    // The spectrum's own name is passed, not the scratch file's, because the ending of the name
    // can select the keyword layout.
    read_spectrum_file(written, name, *back);
    if (!again.ok() || again.layout != SpectrumLayout::plain || again.piece_count != 1) return false;
    const SpectrumPiece& a = again.pieces[0];
    const SpectrumPiece& b = old.pieces[0];
    // The calibration is compared exactly, which works because format_calibration_line writes
    // enough digits to restore each float. The trailer fields are compared too, since a miscounted
    // row would shift the lines they are read from.
    return a.channel_count == b.channel_count && a.counts == b.counts && a.calibration.a == calibration.a &&
           a.calibration.b == calibration.b && a.calibration.c == calibration.c &&
           again.reference_fwhm == old.reference_fwhm &&
           again.trailer.start_date_time == old.trailer.start_date_time &&
           again.trailer.live_time_seconds == old.trailer.live_time_seconds;
}

}  // namespace

CalibrationFit fit_energy_calibration(CalibrationPoints& p, Calibration& result) {
    // The arrays hold three points, so a larger count must not get through.
    const int n = std::clamp(p.count, 0, 3);
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (p.channel[j] < p.channel[i]) {
                std::swap(p.channel[i], p.channel[j]);
                std::swap(p.energy[i], p.energy[j]);
            }
        }
    }
    // Compacts in place: kept never passes i, so no point is overwritten before it has been
    // examined. After the sort, the point with the lower channel wins; channels 100, 100, 200 with
    // distinct energies keep the first and third.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        bool duplicate = false;
        for (int k = 0; k < kept; ++k) duplicate = duplicate || p.channel[k] == p.channel[i] || p.energy[k] == p.energy[i];
        if (duplicate) continue;
        p.channel[kept] = p.channel[i];
        p.energy[kept] = p.energy[i];
        ++kept;
    }
    p.count = kept;
    if (kept < 2) return CalibrationFit::too_few;

    const float x1 = p.channel[0], x2 = p.channel[1], e1 = p.energy[0], e2 = p.energy[1];
    // Cannot divide by zero, because points sharing a channel were dropped above; the same holds
    // for the divisions of the parabola.
    float b = (e1 - e2) / (x1 - x2);
    float a = e1 - b * x1;
    float c = 0.0f;
    if (kept == 3) {
        const float x3 = p.channel[2], e3 = p.energy[2];
        const float s = (e1 - e3) / (x1 - x3);
        // The slopes from point 1 to points 2 and 3 are B + C(x1 + x2) and B + C(x1 + x3), so
        // their difference over x2 - x3 is C. Channels 1, 2, 3 with energies 2, 6, 12 give slopes
        // 4 and 5, then c = 1, b = 5 - 4 = 1 and a = 0.
        c = (b - s) / (x2 - x3);
        b = s - (x1 + x3) * c;
        a = e1 - b * x1 - c * x1 * x1;
    }
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || b <= 0.0f) return CalibrationFit::refused;
    result = {a, b, c};
    return CalibrationFit::fitted;
}

RewriteStatus rewrite_spectrum_calibration_file(const fs::path& spectrum, const fs::path& backup,
                                                const Calibration& calibration) {
    std::string old_text;
    if (!read_whole(spectrum, old_text)) return RewriteStatus::cannot_read;
    const std::string name = spectrum.filename().string();
    const auto contents = std::make_unique<SpectrumFileContents>();  // two slots of counts: off the stack
    const SpectrumFileContents& old = *contents;
    // Parsing the text already in memory, not the file again, ensures that the checks and the line
    // positions below refer to the same bytes.
    std::istringstream in(old_text);
    read_spectrum_file(in, name, *contents);
    if (!old.ok()) return RewriteStatus::cannot_read;
    if (old.layout == SpectrumLayout::keyword) return RewriteStatus::keyword_layout;
    if (old.piece_count != 1) return RewriteStatus::split_file;

    const std::vector<Line> lines = split_keeping_ends(old_text);
    std::size_t header = 0;
    // Steps over at most two blank lines, the same search the reader makes, so header stops at the
    // line the reader parsed.
    while (header + 1 < static_cast<std::size_t>(kHeaderSearchLines) && header < lines.size() &&
           is_blank(lines[header].text)) {
        ++header;
    }
    const std::size_t calibration_line = header + 1;
    if (calibration_line >= lines.size()) return RewriteStatus::cannot_read;
    // Lines from this index on are copied unchanged, so the trailer keeps its fixed columns;
    // squeezing blanks there would move them.
    const std::size_t trailer = end_of_count_rows(lines, calibration_line + 1, old.total_channels);

    std::string text;
    text.reserve(old_text.size() + 64);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == calibration_line) {
            text += format_calibration_line(calibration);
        } else if (i > calibration_line && i < trailer) {
            text += squeeze_blanks(lines[i].text);
        } else {
            text += lines[i].text;
        }
        // The original end is added whichever branch supplied the text, so the new calibration
        // line keeps the file's line ending.
        text += lines[i].end;
    }

    const fs::path written = write_scratch_beside(spectrum, text);
    if (written.empty()) return RewriteStatus::cannot_write;
    std::error_code error;
    if (!reads_back(written, name, old, calibration)) {
        fs::remove(written, error);
        return RewriteStatus::check_failed;
    }
    if (!may_be_rewritten(spectrum)) {
        fs::remove(written, error);
        return RewriteStatus::read_only;
    }
    // The backup receives the bytes read at the start, from which the new text was built. It is
    // replaced only now, so an earlier failure leaves the previous backup in place.
    if (!replace_file_contents(backup, old_text)) {
        fs::remove(written, error);
        return RewriteStatus::backup_failed;
    }
    // If the rename fails, the backup has already been overwritten and holds the contents read
    // from the spectrum file.
    return rename_scratch_over(written, spectrum) ? RewriteStatus::rewritten : RewriteStatus::rename_failed;
}

}  // namespace specfiles
