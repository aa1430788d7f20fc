/*
 * Runs a demonstration for the main window. start() opens the file and creates either a
 * DemoRecorder or a DemoPlayer. An 80 ms timer then calls step(), which pins the window and
 * advances whichever of them exists. While recording, the session also filters key presses in the
 * three editors and passes their text to the recorder. Every ending goes through stop(); a failure
 * first goes through fail(), which stops and then shows the message.
 */
#include "app/demo_session.h"

#include "app/demo_recorder.h"
#include "app/pointer_access.h"
#include "files/file_error.h"
#include "files/whole_file.h"
#include "panels/messages.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <cerrno>

namespace kalmor {

namespace {

const QString kFileName = QString::fromLatin1(kDemoFileName);

// A week of pointer moves at every step; a larger "demo" is not one.
constexpr qint64 kLargestFile = qint64(64) << 20;

} // namespace

DemoSession::DemoSession(QWidget& window, const DemoPlayer::Editors& editors,
                         std::unique_ptr<PointerAccess> pointer, QObject* parent)
    : QObject(parent), window_(window), editors_(editors), pointer_(std::move(pointer)),
      out_(kFileName)
{
    stepTimer_.setObjectName(QStringLiteral("Timer3"));
    stepTimer_.setInterval(kStepMs);
    connect(&stepTimer_, &QTimer::timeout, this, &DemoSession::step);
}

DemoSession::~DemoSession() = default;

void DemoSession::start(DemoMode mode)
{
    if (mode == DemoMode::Record)
        startRecording();
    else if (mode == DemoMode::Play)
        startPlaying();
}

void DemoSession::startRecording()
{
    QString reason;
    // Opening a pipe for writing would wait for a reader; only a file will do.
    const QFileInfo existing(kFileName);
    if (existing.exists() && !existing.isFile()) {
        reason = tr("это не обычный файл");
    } else {
        // errno is cleared so that whatever open leaves there belongs to this attempt, and it is
        // copied into openErrno before any other call can change it.
        errno = 0;
        // Unbuffered: every record is in the file as soon as it is made,
        // however the program ends.
        if (!out_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            const int openErrno = errno;
            reason = fileErrorText(out_.errorString(), openErrno);
        }
    }
    if (!reason.isEmpty()) {
        fail(tr("Не удалось создать файл «%1»: %2").arg(kFileName, reason));
        return;
    }
    // The recorder, the filters and the timer are set up only after the file opened, so a failed
    // open leaves none of them.
    recorder_ = std::make_unique<DemoRecorder>(*pointer_, out_);
    for (QWidget* editor : editors_)
        editor->installEventFilter(this);
    stepTimer_.start();
}

void DemoSession::startPlaying()
{
    QString reason;
    std::optional<QByteArray> records = readRegularFile(kFileName, kLargestFile, &reason);
    if (!records) {
        fail(tr("Не удалось прочитать файл «%1»: %2").arg(kFileName, reason));
        return;
    }
    // The clock is started before the player exists, so any pause is measured from this moment.
    clock_.start();
    player_ = std::make_unique<DemoPlayer>(*pointer_, std::move(*records), editors_,
                                           [this] { return clock_.elapsed(); });
    stepTimer_.start();
}

void DemoSession::step()
{
    pinWindow();
    // With neither recorder nor player, the result stays Finished and the step only stops the
    // session.
    DemoStep result = DemoStep::Finished;
    if (recorder_)
        result = recorder_->step();
    else if (player_)
        result = player_->step();
    if (result == DemoStep::Going)
        return;
    // recorder_ still exists here because stop() has not run yet, so it tells a failed write apart
    // from a file cut short.
    if (result == DemoStep::Finished)
        stop();
    else if (recorder_)
        writeFailed();
    else
        fail(tr("Файл «%1» оборван посреди записи, показ остановлен").arg(kFileName));
}

bool DemoSession::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !recorder_)
        return QObject::eventFilter(watched, event);
    for (std::size_t i = 0; i < editors_.size(); ++i) {
        if (editors_[i] != watched)
            continue;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A failed write stops the session at once, but the key press still goes on to the editor,
        // because the base filter is asked as usual.
        if (recorder_->typed(DemoEditor(i), key->text()) == DemoStep::Failed)
            writeFailed();
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DemoSession::stop()
{
    // The timer stops first, so no step runs against a recorder or player that is being reset.
    stepTimer_.stop();
    for (QWidget* editor : editors_)
        editor->removeEventFilter(this);
    recorder_.reset();
    player_.reset();
    out_.close();
}

void DemoSession::fail(const QString& message)
{
    stop();
    showInputError(&window_, message);
}

void DemoSession::writeFailed()
{
    // errno is read before errorString or tr can overwrite it.
    const int writeErrno = errno;
    const QString reason = fileErrorText(out_.errorString(), writeErrno);
    fail(tr("Не удалось записать файл «%1»: %2").arg(kFileName, reason));
}

void DemoSession::pinWindow()
{
    // One fixed spot on every run: the primary screen's corner.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint corner = screen->geometry().topLeft();
    // The window is moved only when it has left the corner, so an unmoved window gets no move on
    // every 80 ms step.
    if (window_.pos() != corner)
        window_.move(corner);
}

} // namespace kalmor
