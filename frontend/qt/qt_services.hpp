#pragma once
// The real message boxes, file dialog and process start.
#include <QProcess>
#include <QWidget>
#include <memory>
#include <optional>

#include "frontend/core/services.hpp"
#include "frontend/qt/road_console.hpp"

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

// A command with a console log runs under a RoadConsole, which keeps the
// program going until the road has ended; any other starts detached.
class QtLauncher : public Launcher {
public:
    bool start(const LaunchCommand& command) override;
    RoadConsole* console() const { return console_.get(); }

private:
    std::unique_ptr<RoadConsole> console_;
};

// The command's program, arguments, folder and environment set on `process`.
void configure_process(QProcess& process, const LaunchCommand& command);

// The filter text of a Qt file dialog. File names on Linux differ in letter
// case, so each pattern is offered in upper case too; "*.*" means every file.
QString qt_file_filter(const std::vector<FileFilter>& filters);

// The desktop's terminal, when there is one.
std::optional<std::filesystem::path> find_terminal();

}  // namespace frontend
