#pragma once
// Whole-file writes that never leave a half-written file behind: the new
// contents go into a scratch file in the target's folder, which is flushed to
// the disk and only then renamed over the target, so that after a crash or a
// power loss the target holds either its old or its new contents.
#include <filesystem>
#include <string_view>

// False when the scratch file could not be written or renamed; the target is
// then as it was (and no scratch file is left). A target that exists keeps
// its permission bits.
bool replace_file_contents(const std::filesystem::path& target, std::string_view contents);

// The first half of that: the contents in a new scratch file beside `target`
// (flushed to the disk, with the permission bits of `target` when it exists),
// for a caller that checks it before renaming it into place with
// rename_scratch_over. Empty when it could not be written (nothing is left then).
std::filesystem::path write_scratch_beside(const std::filesystem::path& target, std::string_view contents);

// The second half: `scratch` takes the place of `target` (the rename made
// durable too); on failure the scratch file is removed and the target is as it was.
bool rename_scratch_over(const std::filesystem::path& scratch, const std::filesystem::path& target);

// Removes the scratch files that a run ended before its rename (killed, or the
// machine went down) left in `folder`; those of programs still running stay.
void remove_abandoned_scratch_files(const std::filesystem::path& folder);
