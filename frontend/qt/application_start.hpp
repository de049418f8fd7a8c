#pragma once
// The application object, or a clear end when there is no display to open.
#include <QApplication>
#include <memory>

namespace frontend {

// Without a display Qt aborts (status 134) after a message that suggests a
// reinstall. Here the program instead writes kNoDisplay with the display
// variables it was given to standard error and ends with status 1, as korlan does.
std::unique_ptr<QApplication> open_application(int& argc, char** argv);

}  // namespace frontend
