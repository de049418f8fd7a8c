#pragma once
// The printer dumps of the screen as files.
#include <filesystem>

#include "analysis/output/core/screen_dumps.hpp"

namespace files {

enum class DumpPrinter { epson = 2, laser = 3, inkjet_cmy = 4, inkjet_kcmy = 5 };

// Dumps the screen as it stands (the mouse pointer is never part of it) into
// `path`, through a scratch file beside it so that a failed write leaves any
// earlier file of that name. progress hears the percentage done. False when it
// could not be written.
bool write_screen_dump(DumpPrinter printer, const std::filesystem::path& path, const output::DumpProgress& progress);

}  // namespace files
