#include "app/pointer_access.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kalmor {

namespace {

HotKey hotKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        return HotKey::Esc;
    case Qt::Key_F1:
        return HotKey::F1;
    case Qt::Key_F2:
        return HotKey::F2;
    default:
        return HotKey::None;
    }
}

// A real click focuses what it lands on; a synthesised one is left alone by
// Qt, so the editor or field clicked in a demonstration takes the focus here.
void focusLikeAClick(QWidget* target)
{
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

} // namespace

DesktopPointerAccess::DesktopPointerAccess()
{
    qApp->installEventFilter(this);
}

DesktopPointerAccess::~DesktopPointerAccess()
{
    qApp->removeEventFilter(this);
}

QPoint DesktopPointerAccess::position() const
{
    return QCursor::pos();
}

void DesktopPointerAccess::moveTo(QPoint screenPos)
{
    QCursor::setPos(screenPos);
}

void DesktopPointerAccess::click()
{
    const QPoint global = QCursor::pos();
    QWidget* target = QApplication::widgetAt(global);
    if (!target)
        return;  // not over a window of the program: nothing of ours to click
    focusLikeAClick(target);
    const QPointF local = target->mapFromGlobal(QPointF(global));
    // Posted, not sent: a click that opens a modal dialog runs the dialog's
    // event loop after this step has ended, as a click from the mouse would,
    // and the steps go on inside it.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, QPointF(global),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, local, QPointF(global),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

HotKey DesktopPointerAccess::takeHotKey()
{
    const HotKey key = held_ != HotKey::None ? held_ : pressed_;
    pressed_ = HotKey::None;
    return key;
}

bool DesktopPointerAccess::takeStopRequest()
{
    const bool requested = escReleased_;
    escReleased_ = false;
    return requested;
}

bool DesktopPointerAccess::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the filter once for every object it passes on its
    // way to the focus widget; noting it twice changes nothing.
    switch (event->type()) {
    case QEvent::KeyPress: {
        const HotKey key = hotKeyOf(static_cast<QKeyEvent*>(event)->key());
        if (key != HotKey::None)
            held_ = pressed_ = key;
        break;
    }
    case QEvent::KeyRelease: {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->isAutoRepeat())
            break;
        const HotKey key = hotKeyOf(keyEvent->key());
        if (key == held_)
            held_ = HotKey::None;
        if (key == HotKey::Esc)
            escReleased_ = true;
        break;
    }
    case QEvent::ApplicationDeactivate:
        // The release may go to another program; the key is not held for us.
        held_ = HotKey::None;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kalmor
