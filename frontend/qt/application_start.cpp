#include "frontend/qt/application_start.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/core/messages.hpp"

namespace frontend {
namespace {

QtMessageHandler qt_handler = nullptr;

std::string display_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? name + std::string("=\"") + value + "\"" : name + std::string(" not set");
}

// Qt's only fatal message while the application is built is the failed
// platform: its warnings (which display could not be reached) still go out.
void while_opening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (qt_handler) qt_handler(type, context, text);
        return;
    }
    const std::string message =
        messages::no_display(display_variable("DISPLAY") + ", " + display_variable("WAYLAND_DISPLAY")) + "\n";
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(1);  // inside Qt's constructor: nothing else may run
}

}  // namespace

std::unique_ptr<QApplication> open_application(int& argc, char** argv) {
    qt_handler = qInstallMessageHandler(while_opening);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qt_handler);
    return application;
}

}  // namespace frontend
