#pragma once
// Writing the simulation parameter file into the program folder.
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

inline constexpr const char* kParamsFileName = "params.dat";

// Replaces params.dat (found in any letter case) with the lines, each ended
// by CR LF. The lines go to a temporary file first, so a failed write leaves
// the old file as it was. Returns the message to show, empty on success.
std::string write_params_file(const std::filesystem::path& folder, const std::vector<std::string>& lines);

}  // namespace frontend
