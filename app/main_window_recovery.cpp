// Keeping unsaved work through crashes and signals: the recovery file,
// what ends the program from outside, and the places of the windows.

#include "app/main_window.h"

#include "app/live_preview.h"
#include "app/preview_window.h"
#include "app/window_placement.h"
#include "files/design_file.h"
#include "files/recovery_file.h"
#include "panels/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace kalmor {

namespace {

constexpr int kAutosaveMs = 60 * 1000;
const QString kMainWindowPlace = QStringLiteral("main");
const QString kPreviewWindowPlace = QStringLiteral("preview");

QString recoveryFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a data folder there is nowhere private to keep a copy; the
    // recovery file then refuses to write and says so.
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("kalmor/recovery"));
}

} // namespace

void MainWindow::startAutosave()
{
    recovery_ = std::make_unique<RecoveryFile>(recoveryFolder());
    autosave_.setInterval(kAutosaveMs);
    connect(&autosave_, &QTimer::timeout, this, &MainWindow::writeRecovery);
    autosave_.start();
}

QString MainWindow::recoveryPath() const
{
    return recovery_ ? recovery_->path() : QString();
}

void MainWindow::writeRecovery()
{
    if (!history_.isModified() || recoveryWritten_)
        return;
    QString error;
    if (recovery_->write(document_, &error)) {
        recoveryWritten_ = true;
        recoveryFailureShown_ = false;
        return;
    }
    // Said once: a full disk must not nag at every minute.
    if (!recoveryFailureShown_)
        setStatusText(error);
    recoveryFailureShown_ = true;
}

void MainWindow::endBySignal(int signal)
{
    // Logging out or being stopped: the work waits in the recovery file for
    // the next start, and the temporary files go now.
    writeRecovery();
    tempFiles_.removeAll(document_.design.undoDepth);
    QCoreApplication::exit(128 + signal);
}

void MainWindow::offerRecovery()
{
    const QString folder = recoveryFolder();
    const QStringList left = folder.isEmpty() ? QStringList() : orphanedRecoveryFiles(folder);
    if (left.isEmpty())
        return;
    const QString path = left.constLast();  // the newest
    QMessageBox box(QMessageBox::Question, tr("Восстановление"),
                    tr("Восстановить несохранённую печать?"), QMessageBox::NoButton, this);
    box.setInformativeText(
        tr("Прошлый раз программа закончила работу, не сохранив изменения (копия от %1). "
           "Если не восстанавливать, копия будет удалена.")
            .arg(QFileInfo(path).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    QPushButton* restore = box.addButton(tr("Восстановить"), QMessageBox::YesRole);
    box.addButton(tr("Не восстанавливать"), QMessageBox::NoRole);
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() != restore) {
        QFile::remove(path);
        return;
    }
    QString error;
    DesignDocument restored = document_;
    if (!readDesignFile(path, restored, &error)) {
        showInputError(this, error);
        return;
    }
    // Restored unnamed and modified: one undo step from the start-up design.
    restoring_ = true;
    document_ = std::move(restored);
    document_.controls.speedButtonsDown[35] = preview_->isChecked();
    refreshPanels(true);
    restoring_ = false;
    designPath_.clear();
    history_.record(document_);
    historyChanged();
    live_->window()->redraw();
    // Kept under this run's name before the old copy goes.
    writeRecovery();
    if (recoveryWritten_)
        QFile::remove(path);
}

void MainWindow::restoreGeometry()
{
    const QList<QRect> screens = availableScreenAreas();
    if (const auto main = settings_.windowGeometry(kMainWindowPlace)) {
        // Never smaller than the classic size, whatever an older run kept.
        const QRect place(main->topLeft(), main->size().expandedTo(minimumSize()));
        if (const auto fits = placementOnScreens(place, screens)) {
            resize(fits->size());
            move(fits->topLeft());
        }
    }
    if (settings_.windowMaximised(kMainWindowPlace))
        setWindowState(windowState() | Qt::WindowMaximized);
    if (const auto preview = settings_.windowGeometry(kPreviewWindowPlace)) {
        if (const auto fits = placementOnScreens(*preview, screens))
            live_->window()->setRememberedPlace(*fits);
    }
}

void MainWindow::rememberGeometry()
{
    // A maximised window keeps the place it returns to; the frame's offset
    // from the client area is the same in both states.
    const bool maximised = isMaximized();
    const QPoint frameOffset = geometry().topLeft() - pos();
    const QRect normal = maximised ? normalGeometry() : geometry();
    if (normal.isValid())
        settings_.setWindowGeometry(kMainWindowPlace,
                                    QRect(normal.topLeft() - frameOffset, normal.size()));
    settings_.setWindowMaximised(kMainWindowPlace, maximised);
    const PreviewWindow* preview = live_->window();
    if (preview->wasShown() && !preview->isFullScreenPreview())
        settings_.setWindowGeometry(kPreviewWindowPlace, QRect(preview->pos(), preview->size()));
}

} // namespace kalmor
