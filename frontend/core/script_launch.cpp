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
    LaunchCommand command;
    if (terminal) {
        command.program = terminal->string();
        command.arguments = {"-e", script.string()};
    } else {
        command.program = script.string();
    }
    command.working_folder = folder;
    for (const auto& [variable, name] : {std::pair{"SIMULATE", "simulate"}, std::pair{"KORLAN", "korlan"}}) {
        const auto program = programs_folder / name;
        if (!programs_folder.empty() && is_executable(program)) command.environment.emplace_back(variable, program.string());
    }
    return command;
}

}  // namespace frontend
