// Design undo and redo, the modified mark and the window title.

#include "app/main_window.h"

#include "app/application_title.h"
#include "app/live_preview.h"
#include "files/recovery_file.h"
#include "panels/typing_scope.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>

namespace kalmor {

namespace {

bool isHistoryKey(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
        || (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
}

} // namespace

void MainWindow::recordChange()
{
    if (restoring_)
        return;
    if (history_.record(document_, typingField(), clock_.elapsed()))
        historyChanged();
}

QString MainWindow::typingField() const
{
    // Keystrokes in one text field merge into one step; a click anywhere or
    // a move to another field ends the merging (see the event filter).
    const QObject* field = TypingScope::field();
    return field ? QString::number(quintptr(field), 16) : QString();
}

void MainWindow::undo()
{
    stepHistory(true);
}

void MainWindow::redo()
{
    stepHistory(false);
}

void MainWindow::stepHistory(bool back)
{
    restoring_ = true;
    const bool moved = back ? history_.undo(document_) : history_.redo(document_);
    if (moved)
        refreshPanels(true);
    restoring_ = false;
    if (!moved)
        return;
    live_->showr();
    historyChanged();
}

void MainWindow::historyChanged()
{
    undo_->setEnabled(history_.canUndo());
    redo_->setEnabled(history_.canRedo());
    recoveryWritten_ = false;
    if (!history_.isModified() && recovery_)
        recovery_->remove();
    updateTitle();
}

QString MainWindow::designName() const
{
    return designPath_.isEmpty() ? tr("Без имени") : QFileInfo(designPath_).fileName();
}

void MainWindow::updateTitle()
{
    // "[*]" is where Qt shows the modified mark; the program name stays as it is.
    setWindowTitle(designName() + QStringLiteral("[*] — Kalmor ") + kVersion + QStringLiteral(" Plus"));
    setWindowModified(history_.isModified());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A click is an action of its own, never part of the typing before it.
        history_.endTyping();
        break;
    case QEvent::ShortcutOverride: {
        // Text fields keep an undo of their own; inside this window the
        // design's undo and redo take the keys instead.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && isHistoryKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kalmor
