#pragma once

#include "app/demo_mode.h"
#include "app/demo_player.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <memory>

class QWidget;

namespace kalmor {

class DemoRecorder;
class PointerAccess;

// A demonstration run of the main window: records into, or plays back from,
// the file "demo" in the working directory, one step every 80 ms, with the
// window pinned to the screen's top-left corner so that the recorded screen
// positions meet the same controls again. Neither mode restarts once over.
class DemoSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStepMs = 80;

    DemoSession(QWidget& window, const DemoPlayer::Editors& editors,
                std::unique_ptr<PointerAccess> pointer, QObject* parent = nullptr);
    ~DemoSession() override;

    // Opens the file and starts the steps. A file that cannot be opened is
    // reported and leaves the mode off.
    void start(DemoMode mode);
    bool running() const { return stepTimer_.isActive(); }

    // What the 80 ms timer runs. A failure to write, or a record cut short,
    // is reported once and ends the mode.
    void step();

protected:
    // The recorder hears each key press in the editors before they do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startRecording();
    void startPlaying();
    void stop();
    void fail(const QString& message);
    void writeFailed();
    void pinWindow();

    QWidget& window_;
    DemoPlayer::Editors editors_;
    std::unique_ptr<PointerAccess> pointer_;
    QTimer stepTimer_;
    QFile out_;
    QElapsedTimer clock_;
    std::unique_ptr<DemoRecorder> recorder_;
    std::unique_ptr<DemoPlayer> player_;
};

} // namespace kalmor
