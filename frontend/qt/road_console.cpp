/*
 * Runs the road's command as a child process and shows in a read-only text box what it prints and
 * what it logs. start() sets off both the process and a timer; from then on the process's pipe and
 * follow_log() feed append(). The end of the process leads to road_ended(), which takes the rest
 * of the log, sets the status, and closes the window on success or unlocks Close on failure. Until
 * then closeEvent() turns a close request away.
 */
#include "frontend/qt/road_console.hpp"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "frontend/core/messages.hpp"
#include "frontend/qt/qt_services.hpp"

namespace frontend {
namespace {

constexpr int kColumns = 80, kRows = 25;  // the size of a text console
constexpr int kLogPollMilliseconds = 200;

}  // namespace

RoadConsole::RoadConsole() {
    setObjectName("RoadConsole");
    setWindowTitle(QString::fromUtf8(messages::kProgramTitle));
    console_ = new QPlainTextEdit(this);
    console_->setObjectName("Console");
    console_->setReadOnly(true);
    console_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(console_->font());
    console_->setMinimumSize(metrics.horizontalAdvance(QString(kColumns, 'M')) + 24, metrics.lineSpacing() * kRows);
    close_ = new QPushButton("Close", this);
    close_->setObjectName("Close");
    close_->setEnabled(false);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(console_);
    layout->addLayout(buttons);

    process_.setProcessChannelMode(QProcess::MergedChannels);
    // What the shell says before the script turns its console into the log.
    connect(&process_, &QProcess::readyReadStandardOutput, this,
            [this] { append(QString::fromLocal8Bit(process_.readAllStandardOutput())); });
    connect(&process_, &QProcess::finished, this, &RoadConsole::road_ended);
    connect(&log_timer_, &QTimer::timeout, this, &RoadConsole::follow_log);
}

bool RoadConsole::start(const LaunchCommand& command) {
    log_ = command.console_log;
    // The script writes the log afresh; the last road's must not show meanwhile.
    std::error_code ignored;
    std::filesystem::remove(log_, ignored);
    shown_ = 0;
    status_.reset();
    configure_process(process_, command);
    process_.start();
    // After a failed start no timer runs and status_ stays empty.
    if (!process_.waitForStarted()) return false;
    log_timer_.start(kLogPollMilliseconds);
    return true;
}

void RoadConsole::closeEvent(QCloseEvent* event) {
    if (running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void RoadConsole::follow_log() {
    std::ifstream log(log_, std::ios::binary);
    if (!log) return;
    // shown_ counts bytes, hence the binary mode. With 100 bytes shown and 130 in the file, this
    // reads 30 and shown_ becomes 130.
    log.seekg(static_cast<std::streamoff>(shown_));
    const std::string added((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    shown_ += added.size();
    if (!added.empty()) append(QString::fromLocal8Bit(added));
}

void RoadConsole::append(const QString& text) {
    // insertPlainText() writes at the cursor, which a click may have moved; the second move
    // scrolls the new text into view.
    console_->moveCursor(QTextCursor::End);
    console_->insertPlainText(text);
    console_->moveCursor(QTextCursor::End);
}

void RoadConsole::road_ended(int exit_code, QProcess::ExitStatus exit_status) {
    log_timer_.stop();
    // Up to 200 ms of log may have come since the last poll; it has to precede the closing
    // message.
    follow_log();
    const bool crashed = exit_status != QProcess::NormalExit;
    status_ = crashed ? 1 : exit_code;
    if (*status_ == 0) {
        // closeEvent() lets this through: QProcess is already in NotRunning when it emits
        // finished.
        close();
        return;
    }
    const QString ended = QString::fromStdString(crashed ? messages::road_ended_by_signal(log_.string())
                                                         : messages::road_failed(exit_code, log_.string()));
    if (!text().isEmpty() && !text().endsWith('\n')) append("\n");
    append(ended);
    close_->setEnabled(true);
    close_->setFocus();
    raise();
    activateWindow();
}

}  // namespace frontend
