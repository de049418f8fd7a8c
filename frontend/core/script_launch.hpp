#pragma once
// How the batch script is started.
#include <filesystem>
#include <optional>

#include "frontend/core/services.hpp"

namespace frontend {

inline constexpr const char* kShell = "/bin/sh";
// Tells the script that nobody can answer it: it runs the simulator on no
// input and writes the console into kRunLogName in its folder.
inline constexpr const char* kNoTerminalArgument = "--no-terminal";
inline constexpr const char* kRunLogName = "run.log";

// The script by its full path, inside the terminal when there is one (the
// simulator asks for its multiplication factor and waits for Enter), else
// with kNoTerminalArgument and `folder`/kRunLogName as the console log, run in
// `folder`, run by the shell. KORLAN_SIMULATE_PROGRAM and
// KORLAN_ANALYSIS_PROGRAM point the script at the programs installed beside
// the front end, where they exist.
LaunchCommand script_launch_command(const std::filesystem::path& script, const std::filesystem::path& folder,
                                    const std::optional<std::filesystem::path>& terminal,
                                    const std::filesystem::path& programs_folder);

}  // namespace frontend
