#include "frontend/core/script_launch.hpp"

#include <unistd.h>

namespace frontend {
namespace {

bool is_executable(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

LaunchCommand script_launch_command(const std::filesystem::path& script, const std::filesystem::path& folder,
                                    const std::optional<std::filesystem::path>& terminal,
                                    const std::filesystem::path& programs_folder) {
    // Through the shell, so a copy that lost its execute bit still runs. The
    // terminal wrappers split a single argument after -e at blanks, as a
    // command line; several arguments they pass on as they are.
    LaunchCommand command;
    command.program = kShell;
    command.arguments = {script.string()};
    if (terminal) {
        command.arguments.insert(command.arguments.begin(), {"-e", kShell});
        command.program = terminal->string();
    } else {
        command.arguments.push_back(kNoTerminalArgument);
        command.console_log = folder / kRunLogName;
    }
    command.working_folder = folder;
    for (const auto& [variable, name] : {std::pair{"KORLAN_SIMULATE_PROGRAM", "simulate"},
                                         std::pair{"KORLAN_ANALYSIS_PROGRAM", "korlan"}}) {
        const auto program = programs_folder / name;
        if (!programs_folder.empty() && is_executable(program)) command.environment.emplace_back(variable, program.string());
    }
    return command;
}

}  // namespace frontend
