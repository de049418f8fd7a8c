#pragma once
// The calibration file dialog's title and its choices of files.
#include <string_view>
#include <vector>

#include "frontend/core/services.hpp"

namespace frontend {

inline constexpr const char* kCalibrationDialogTitle = "Calibration Paramaters File";
inline constexpr const char* kCalibrationDialogFilter =
    "Spectrum files (*.spe;*.sth)|*.spe;*.sth|All Files(*.*)|*.*";

// "description|pattern;pattern|description|pattern..." into its choices.
std::vector<FileFilter> parse_dialog_filter(std::string_view filter);

}  // namespace frontend
