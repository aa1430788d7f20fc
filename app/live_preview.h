#pragma once

#include "app/preview_debounce.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace kalmor {

class PreviewWindow;
struct DesignDocument;

// The live preview as the main window uses it: edits call showr(), the
// debounce decides when to redraw, the "Предварительный просмотр" button
// calls setButtonDown(), and released() tells the button that the window
// was closed from its own close box.
class LivePreview : public QObject
{
    Q_OBJECT

public:
    // document is kept by reference (the main window assigns new contents
    // to it on open and on "new seal"); mainWindow is the QObject parent and
    // anchors the window's placement. The preview window starts hidden.
    LivePreview(DesignDocument& document, QWidget* mainWindow);
    ~LivePreview() override;

    // An edit that may change the picture.
    void showr() { debounce_.showr(); }

    // The preview button was clicked into the given state. Pressed without
    // an outline, nothing changes, refusal receives the message for the user
    // and false is returned: the caller shows it and puts the button back.
    // Otherwise the design remembers the state and the window is shown
    // beside the main window and drawn at once, or hidden.
    bool setButtonDown(bool down, QString* refusal);

    PreviewWindow* window() const { return window_.get(); }
    PreviewDebounce& debounce() { return debounce_; }

signals:
    // The window was closed from its close box; the button should go up
    // without running its click handler.
    void released();

private:
    void redrawIfShown();

    DesignDocument& document_;
    PreviewDebounce debounce_;
    std::unique_ptr<PreviewWindow> window_;
};

} // namespace kalmor
