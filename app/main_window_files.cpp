// The design file commands and the preview button of the main window.

#include "app/main_window.h"

#include "app/live_preview.h"
#include "app/preview_window.h"
#include "files/design_file.h"
#include "files/design_file_name.h"
#include "panels/messages.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalBlocker>

namespace kalmor {

namespace {

const QString kDesignFilter = QStringLiteral("Параметры Kalmor 0.8 (*.k80)");

} // namespace

void MainWindow::saveParametersAsked()
{
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить параметры"), QString(), kDesignFilter);
    if (chosen.isEmpty())
        return;
    const QString path = withDesignExtension(chosen);
    // The dialog asked about the name it was given; a name that grew an
    // extension may hit another file.
    if (path != chosen && QFileInfo::exists(path)) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Сохранить параметры"),
            QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QFileInfo(path).fileName()));
        if (answer != QMessageBox::Yes)
            return;
    }
    saveDesign(path);
}

void MainWindow::openParametersAsked()
{
    // The name may be typed without its extension, so the dialog does not
    // insist that the typed name exists.
    QFileDialog dialog(this, QStringLiteral("Открыть параметры"), QString(), kDesignFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    openDesign(withDesignExtension(dialog.selectedFiles().constFirst()));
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
    return true;
}

bool MainWindow::openDesign(const QString& path)
{
    QString error;
    if (!readDesignFile(path, document_, &error)) {
        showInputError(this, error);
        return false;
    }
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
    designReplaced();
    return true;
}

void MainWindow::designReplaced()
{
    // The preview button shows the window as it is, whatever the file says.
    document_.controls.speedButtonsDown[35] = preview_->isChecked();
    refreshPanels(true);
    live_->window()->redraw();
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
