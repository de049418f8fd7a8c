#pragma once
// The real message boxes, file dialog and process start.
#include <QWidget>
#include <optional>

#include "frontend/core/services.hpp"

namespace frontend {

class QtMessageBoxes : public MessageBoxes {
public:
    void show_message(const std::string& text) override;
};

class QtFileChooser : public FileChooser {
public:
    std::filesystem::path choose_file_to_open(const std::string& title,
                                              const std::vector<FileFilter>& filters) override;
};

class QtLauncher : public Launcher {
public:
    bool start_detached(const LaunchCommand& command) override;
};

// The filter text of a Qt file dialog. File names on Linux differ in letter
// case, so each pattern is offered in upper case too; "*.*" means every file.
QString qt_file_filter(const std::vector<FileFilter>& filters);

// The desktop's terminal, when there is one.
std::optional<std::filesystem::path> find_terminal();

}  // namespace frontend
