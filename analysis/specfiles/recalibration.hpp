#pragma once
// A new energy calibration from two or three peaks of known energy, and its
// rewrite into a plain spectrum file with the previous file kept as a backup.
#include <array>
#include <filesystem>

#include "analysis/specfiles/energy_calibration.hpp"

namespace specfiles {

struct CalibrationPoints {
    int count = 0;                       // 0..3
    std::array<float, 3> energy{};       // keV
    std::array<float, 3> channel{};
};

enum class CalibrationFit {
    fitted,     // a line (two points) or a parabola (three)
    too_few,    // fewer than two distinct points: the calibration stays
    refused,    // B <= 0 or a value that is no finite number: the calibration stays
};

// Sorts the points by channel and drops every point that shares its channel
// or its energy with a point kept before it; points.count is then the number
// kept. `result` is set only when fitted.
CalibrationFit fit_energy_calibration(CalibrationPoints& points, Calibration& result);

enum class RewriteStatus {
    rewritten,
    cannot_read,      // the file is missing or does not read as a spectrum
    keyword_layout,   // its calibration is no plain calibration line
    split_file,       // more than 4096 channels in two pieces
    cannot_write,     // the new file could not be written beside it
    check_failed,     // the new file did not read back as the old counts with the new calibration
    backup_failed,    // the backup could not be written
    rename_failed,    // the new file could not take the old one's place
    read_only,        // the user may not write the file (or it is marked read-only)
};

// Writes the file anew with `calibration` as its line 2: the lines up to the
// header and the trailer stay byte for byte, the count rows are squeezed
// (squeeze_blanks). The new file is written beside the old one and read back
// before `backup` takes the old contents and the new file the old name; it
// keeps the old file's mode. On any failure the spectrum file is as it was.
RewriteStatus rewrite_spectrum_calibration_file(const std::filesystem::path& spectrum,
                                                const std::filesystem::path& backup,
                                                const Calibration& calibration);

}  // namespace specfiles
