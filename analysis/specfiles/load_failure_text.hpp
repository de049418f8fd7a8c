#pragma once
// Why a spectrum file could not be read, in one line that names the file and
// the line of it where reading stopped.
#include <string>
#include <string_view>

#include "analysis/specfiles/spectrum_file_reader.hpp"

namespace specfiles {

// Empty when `contents` was read.
std::string load_failure_text(std::string_view file_name, const SpectrumFileContents& contents);

}  // namespace specfiles
