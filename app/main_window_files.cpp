// The design file commands, the recent files, dropped files and the preview
// button of the main window.

#include "app/main_window.h"

#include "app/live_preview.h"
#include "app/preview_window.h"
#include "app/unsaved_question.h"
#include "files/design_file.h"
#include "files/design_file_name.h"
#include "files/recent_files.h"
#include "panels/messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

namespace kalmor {

namespace {

const QString kDesignDialog = QStringLiteral("design");

// The one local design file a drop carries, or nothing.
QString droppedDesign(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return path.endsWith(QStringLiteral(".k80"), Qt::CaseInsensitive) ? path : QString();
}

QString designFilter()
{
    return QCoreApplication::translate("kalmor::MainWindow", "Параметры Kalmor 0.8 (*.k80)");
}

} // namespace

bool MainWindow::saveParametersAsked()
{
    const QString start = designPath_.isEmpty() ? settings_.lastFolder(kDesignDialog) : designPath_;
    const QString chosen = QFileDialog::getSaveFileName(
        this, tr("Сохранить параметры"), start, designFilter());
    if (chosen.isEmpty())
        return false;
    settings_.setLastFolderOf(kDesignDialog, chosen);
    const QString path = withDesignExtension(chosen);
    // The dialog asked about the name it was given; a name that grew an
    // extension may hit another file.
    if (path != chosen && QFileInfo::exists(path)) {
        const auto answer = QMessageBox::question(
            this, tr("Сохранить параметры"),
            tr("Файл «%1» уже существует. Заменить его?").arg(QFileInfo(path).fileName()));
        if (answer != QMessageBox::Yes)
            return false;
    }
    return saveDesign(path);
}

bool MainWindow::saveToCurrentOrAsk()
{
    return designPath_.isEmpty() ? saveParametersAsked() : saveDesign(designPath_);
}

void MainWindow::openParametersAsked()
{
    if (!maySetDesignAside())
        return;
    // The name may be typed without its extension, so the dialog does not
    // insist that the typed name exists.
    QFileDialog dialog(this, tr("Открыть параметры"), settings_.lastFolder(kDesignDialog),
                       designFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = withDesignExtension(dialog.selectedFiles().constFirst());
    settings_.setLastFolderOf(kDesignDialog, path);
    openDesign(path);
}

bool MainWindow::saveDesign(const QString& path)
{
    // The file keeps whether the preview button is down as the user sees it.
    document_.controls.speedButtonsDown[35] = preview_->isChecked();
    QString error;
    if (!writeDesignFile(path, document_, &error)) {
        showInputError(this, error);
        return false;
    }
    designPath_ = QFileInfo(path).absoluteFilePath();
    history_.markSaved();
    rememberFile(designPath_);
    historyChanged();
    setStatusText(tr("Параметры сохранены в «%1»").arg(QDir::toNativeSeparators(designPath_)));
    return true;
}

bool MainWindow::openDesign(const QString& path)
{
    QString error;
    if (!readDesignFile(path, document_, &error)) {
        showInputError(this, error);
        return false;
    }
    designPath_ = QFileInfo(path).absoluteFilePath();
    rememberFile(designPath_);
    designReplaced();
    return true;
}

bool MainWindow::newSeal()
{
    QString error;
    if (!readDesignFile(tempFiles_.newSealSnapshotPath(), document_, &error)) {
        // The snapshot on disk is gone or damaged; the copy kept in memory
        // takes the same way into the design.
        std::optional<DesignDocument> fresh =
            decodeDesign(encodeDesign(startupSnapshot_, nullptr), document_, &error);
        if (!fresh) {
            showInputError(this, error);
            return false;
        }
        document_ = std::move(*fresh);
    }
    designPath_.clear();
    designReplaced();
    return true;
}

bool MainWindow::newSealAsked()
{
    return maySetDesignAside() && newSeal();
}

bool MainWindow::openDesignAsked(const QString& path)
{
    return maySetDesignAside() && openDesign(path);
}

bool MainWindow::maySetDesignAside()
{
    if (!history_.isModified())
        return true;
    switch (askAboutUnsavedChanges(this, designName())) {
    case UnsavedAnswer::Save:
        return saveToCurrentOrAsk();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::designReplaced()
{
    // The preview button shows the window as it is, whatever the file says.
    document_.controls.speedButtonsDown[35] = preview_->isChecked();
    restoring_ = true;
    refreshPanels(true);
    restoring_ = false;
    // A new or opened design starts a history of its own.
    history_.reset(document_);
    historyChanged();
    live_->window()->redraw();
}

void MainWindow::openRecentFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        settings_.setRecentFiles(withoutRecentFile(settings_.recentFiles(), path));
        fillRecentMenu();
        showInputError(this, tr("Файл «%1» не найден; он убран из списка последних файлов.")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    openDesignAsked(path);
}

void MainWindow::rememberFile(const QString& path)
{
    settings_.setRecentFiles(withRecentFile(settings_.recentFiles(), path));
    fillRecentMenu();
}

void MainWindow::fillRecentMenu()
{
    recentMenu_->clear();
    const QStringList files = settings_.recentFiles();
    int number = 0;
    for (const QString& file : files) {
        ++number;
        // The number is the item's mnemonic; "&" in a name is shown as it is.
        QString name = QFileInfo(file).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(name));
        item->setToolTip(QDir::toNativeSeparators(file));
        item->setStatusTip(item->toolTip());
        connect(item, &QAction::triggered, this, [this, file] { openRecentFile(file); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedDesign(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = droppedDesign(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The question and any message must not run inside the drag source's
    // own event handling.
    QMetaObject::invokeMethod(this, [this, path] { openDesignAsked(path); }, Qt::QueuedConnection);
}

void MainWindow::previewButtonClicked(bool down)
{
    QString refusal;
    if (!live_->setButtonDown(down, &refusal)) {
        {
            const QSignalBlocker blocker(preview_);
            preview_->setChecked(!down);
        }
        showInputError(this, refusal);
    }
}

} // namespace kalmor
