#pragma once
// What the dialogs ask of the world outside them. The program plugs in the
// real message boxes, file dialog and process start; tests record the calls.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frontend {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void show_message(const std::string& text) = 0;  // one OK button, the program's title
};

struct FileFilter {
    std::string description;            // "Spectrum files (*.spe;*.sth)"
    std::vector<std::string> patterns;  // "*.spe", "*.sth"
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The full name of the chosen file, empty when the user cancelled.
    virtual std::filesystem::path choose_file_to_open(const std::string& title,
                                                      const std::vector<FileFilter>& filters) = 0;
};

struct LaunchCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::filesystem::path working_folder;
    std::vector<std::pair<std::string, std::string>> environment;  // replaces what the program would inherit
    // Where the program writes its console when no terminal shows it: a
    // window of ours then follows this file; empty for a program in a terminal.
    std::filesystem::path console_log;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the program without waiting for it, in a console window of ours
    // when it has a console log; false when it could not be started.
    virtual bool start(const LaunchCommand& command) = 0;
};

struct FrontendServices {
    MessageBoxes& messages;
    FileChooser& files;
    Launcher& launcher;
    std::filesystem::path program_folder;  // the work folder: params.dat, run.sh, isotopes.dat
    std::filesystem::path programs_folder;  // where simulate and korlan are installed
    std::optional<std::filesystem::path> terminal;  // the script runs in it when there is one
};

}  // namespace frontend
