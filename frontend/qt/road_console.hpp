#pragma once
// The road's console where the desktop has no terminal window: the script
// runs with nobody to answer it and writes its console into a log, which this
// window follows as it grows. A road that ends well closes the window; after
// a failure it stays, with the script's status, until the user closes it.
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "frontend/core/services.hpp"

namespace frontend {

class RoadConsole : public QWidget {
public:
    RoadConsole();

    // Starts the command, whose console_log the window shows; false when it
    // could not be started.
    bool start(const LaunchCommand& command);

    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The script's exit status once it has ended (1 when a signal ended it).
    std::optional<int> status() const { return status_; }
    QString text() const { return console_->toPlainText(); }

protected:
    // The road goes on while the script runs: the window stays until its end.
    void closeEvent(QCloseEvent* event) override;

private:
    void follow_log();
    void append(const QString& text);
    void road_ended(int exit_code, QProcess::ExitStatus exit_status);

    QProcess process_;
    QTimer log_timer_;
    QPlainTextEdit* console_ = nullptr;
    QPushButton* close_ = nullptr;
    std::filesystem::path log_;
    std::uintmax_t shown_ = 0;  // bytes of the log already in the window
    std::optional<int> status_;
};

}  // namespace frontend
