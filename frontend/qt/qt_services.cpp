/*
 * Carries out the front end's requests with Qt: message boxes, the file dialog and process starts.
 * A launch takes one of two ways, chosen by console_log: without a log the program starts
 * detached, with one it runs under a RoadConsole kept in console_, which outlives the call.
 * find_terminal feeds that choice, since script_launch_command sets the log only when there is no
 * terminal.
 */
#include "frontend/qt/qt_services.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include "frontend/core/messages.hpp"

namespace frontend {

// Blocks until the box is closed. With no window open yet, as when main reports a work folder
// problem, activeWindow() is null and the box has no parent.
void QtMessageBoxes::show_message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(messages::kProgramTitle), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString qt_file_filter(const std::vector<FileFilter>& filters) {
    QStringList choices;
    for (const auto& filter : filters) {
        QString description = QString::fromStdString(filter.description);
        // Qt takes the patterns from the parentheses, so the description's own pair is cut off
        // first.
        const qsizetype bracket = description.indexOf('(');
        if (bracket >= 0) description = description.left(bracket).trimmed();
        QStringList patterns;
        for (const auto& pattern : filter.patterns) {
            const QString text = QString::fromStdString(pattern);
            // As a glob "*.*" demands a dot in the name; "*" also shows files without an
            // extension.
            if (text == "*.*") {
                patterns << "*";
                continue;
            }
            patterns << text;
            if (text.toUpper() != text) patterns << text.toUpper();
        }
        choices << description + " (" + patterns.join(' ') + ")";
    }
    return choices.join(";;");
}

std::filesystem::path QtFileChooser::choose_file_to_open(const std::string& title,
                                                         const std::vector<FileFilter>& filters) {
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(title),
                                                        QString(), qt_file_filter(filters));
    // Cancelling yields an empty string and so the empty path FileChooser promises.
    return std::filesystem::path(chosen.toStdString());
}

void configure_process(QProcess& process, const LaunchCommand& command) {
    process.setProgram(QString::fromStdString(command.program));
    QStringList arguments;
    for (const auto& argument : command.arguments) arguments << QString::fromStdString(argument);
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromStdString(command.working_folder.string()));
    // setProcessEnvironment replaces the whole environment, so it starts from the inherited one;
    // insert then overrides variables of the same name.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : command.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(environment);
}

bool QtLauncher::start(const LaunchCommand& command) {
    if (command.console_log.empty()) {
        QProcess process;
        configure_process(process, command);
        // Detached, the program lives on after the local QProcess is destroyed; true says only
        // that it started.
        return process.startDetached();
    }
    console_ = std::make_unique<RoadConsole>();
    console_->show();
    if (console_->start(command)) return true;
    // A failed start drops the window already shown, so main finds no console to take a status
    // from.
    console_.reset();
    return false;
}

std::optional<std::filesystem::path> find_terminal() {
    const QString terminal = QStandardPaths::findExecutable("x-terminal-emulator");
    if (terminal.isEmpty()) return std::nullopt;
    return std::filesystem::path(terminal.toStdString());
}

}  // namespace frontend
