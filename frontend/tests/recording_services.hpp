#pragma once
// Services for the form tests: they record what the form asked for instead
// of opening dialogs or starting processes.
#include <deque>
#include <string>
#include <vector>

#include "frontend/core/services.hpp"

namespace frontend::testing {

class RecordingMessages : public MessageBoxes {
public:
    void show_message(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class ScriptedFileChooser : public FileChooser {
public:
    std::filesystem::path choose_file_to_open(const std::string& title,
                                              const std::vector<FileFilter>& filters) override {
        last_title = title;
        last_filters = filters;
        if (answers.empty()) return {};
        std::filesystem::path answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::filesystem::path> answers;  // an empty path is a cancel
    std::string last_title;
    std::vector<FileFilter> last_filters;
};

class RecordingLauncher : public Launcher {
public:
    bool start(const LaunchCommand& command) override {
        started.push_back(command);
        return succeeds;
    }
    bool succeeds = true;
    std::vector<LaunchCommand> started;
};

}  // namespace frontend::testing
