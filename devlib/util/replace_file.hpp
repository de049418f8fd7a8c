#pragma once
// Whole-file writes that never leave a half-written file behind: the new
// contents go into a scratch file in the target's folder, which is renamed
// over the target only once it is complete.
#include <filesystem>
#include <string_view>

// False when the scratch file could not be written or renamed; the target is
// then as it was (and no scratch file is left).
bool replace_file_contents(const std::filesystem::path& target, std::string_view contents);

// The first half of that: the contents in a new scratch file beside `target`,
// for a caller that checks it before renaming it into place. Empty when it
// could not be written (nothing is left then).
std::filesystem::path write_scratch_beside(const std::filesystem::path& target, std::string_view contents);
