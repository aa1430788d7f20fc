/*
 * Builds the main window's commands, its menus and its tool bar, and serves the Help menu's
 * documentation, about and language items. createCommands makes the QActions and connects them to
 * the file, history and preview handlers; buildMenus and buildToolBar then place those same
 * actions, so a command's shortcut, enabled state and checked state are one state wherever it
 * appears. createCommands must run before the other two, which read the action pointers that are
 * null until then. buildMenus also creates recentMenu_, which fillRecentMenu refills later. The
 * language choice goes to the user settings and takes effect only at the next start.
 */
#include "app/main_window.h"

#include "app/about_window.h"
#include "app/documentation_file.h"
#include "app/tool_icons.h"
#include "language/ui_language.h"
#include "panels/messages.h"
#include "panels/print_panel.h"
#include "panels/workshop_tab.h"

#include <QAction>
#include <QMessageBox>
#include <QGuiApplication>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QUrl>

namespace kalmor {

namespace {

// Pixel sizes: a 25 pixel button fits the 32 pixel bar because the row's top and bottom margins
// are zero, and leaves room for a 20 pixel picture.
constexpr int kToolBarHeight = 32;
constexpr int kToolButtonSide = 25;
constexpr int kToolPictureSide = 20;

// text carries the menu mnemonic; the hint is the button's tooltip and the
// name a screen reader gives it.
QAction* command(QObject* owner, const QString& text, const QString& hint, ToolPicture picture,
                 const QList<QKeySequence>& keys = {})
{
    // The owner becomes the action's QObject parent and deletes it. The default empty key list
    // leaves the action without a shortcut, as for the seal image command.
    auto* action = new QAction(toolIcon(picture), text, owner);
    action->setToolTip(hint);
    action->setShortcuts(keys);
    return action;
}

} // namespace

// Builds every command object before buildMenus and buildToolBar, both of which add these pointers
// to widgets.
void MainWindow::createCommands()
{
    newSeal_ = command(this, tr("&Создать новую печать"), tr("Создать новую печать"),
                       ToolPicture::NewSeal, {QKeySequence(Qt::CTRL | Qt::Key_N)});
    openParameters_ = command(this, tr("&Открыть параметры"), tr("Открыть параметры печати"),
                              ToolPicture::OpenParameters, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    saveParameters_ = command(this, tr("Со&хранить параметры"), tr("Сохранить параметры печати"),
                              ToolPicture::SaveParameters, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    saveSealImage_ = command(this, tr("Сохранить &рисунок печати"), tr("Сохранить рисунок печати"),
                             ToolPicture::SaveSealImage);
    print_ = command(this, tr("Р&аспечатать"), tr("Распечатать"),
                     ToolPicture::Print, {QKeySequence(Qt::CTRL | Qt::Key_P)});
    preview_ = command(this, tr("Предварительный &просмотр"), tr("Предварительный просмотр"),
                       ToolPicture::Preview,
                       {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    // The preview button stays down while the preview window is shown. Its
    // handler runs on clicks only, so putting it back up from code runs nothing.
    preview_->setCheckable(true);
    // Its keys also close the preview from the preview window itself.
    preview_->setShortcutContext(Qt::ApplicationShortcut);

    newSeal_->setObjectName(QStringLiteral("newSealAction"));
    openParameters_->setObjectName(QStringLiteral("openParametersAction"));
    saveParameters_->setObjectName(QStringLiteral("saveParametersAction"));

    // Undo and redo have no tool picture and no tool button, so they are built directly.
    // historyChanged later enables them from the history's canUndo and canRedo.
    undo_ = new QAction(tr("&Отменить"), this);
    undo_->setObjectName(QStringLiteral("undoAction"));
    undo_->setShortcut(QKeySequence::Undo);
    undo_->setToolTip(tr("Отменить последнее изменение печати"));
    redo_ = new QAction(tr("&Повторить"), this);
    redo_->setObjectName(QStringLiteral("redoAction"));
    // Both redo keys are set. The window's event filter claims every undo and redo key as a
    // shortcut override, so that text fields inside the window let these actions have them.
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo_->setToolTip(tr("Повторить отменённое изменение печати"));
    connect(undo_, &QAction::triggered, this, &MainWindow::undo);
    connect(redo_, &QAction::triggered, this, &MainWindow::redo);

    // triggered drops the bool results. Save always opens the file dialog, starting at the current
    // design's file when there is one, so it works as "save as".
    connect(newSeal_, &QAction::triggered, this, &MainWindow::newSealAsked);
    connect(openParameters_, &QAction::triggered, this, &MainWindow::openParametersAsked);
    connect(saveParameters_, &QAction::triggered, this, &MainWindow::saveParametersAsked);
    // triggered passes the new checked state as down. If the preview refuses, previewButtonClicked
    // puts the button back with its signals blocked.
    connect(preview_, &QAction::triggered, this, &MainWindow::previewButtonClicked);
    // workshop_ and printPanel_ are read through this when clicked. They only need to exist before
    // the first click, not when this connection is made.
    connect(saveSealImage_, &QAction::triggered, this, [this] { workshop_->askAndSaveSealImage(); });
    connect(print_, &QAction::triggered, this, [this] { printPanel_->print(); });
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&Файл"));
    file->addAction(newSeal_);
    file->addAction(saveParameters_);
    file->addAction(openParameters_);
    // Stays empty here; fillRecentMenu fills it and disables it when the list is empty.
    recentMenu_ = file->addMenu(tr("Последние &файлы"));
    recentMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
    file->addAction(saveSealImage_);
    file->addSeparator();
    file->addAction(print_);
    file->addAction(preview_);
    file->addSeparator();
    // Quitting goes through close(), so closeEvent does the same cleanup as any other way of
    // closing the window.
    QAction* quit = file->addAction(tr("&Выход"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The design's undo; the image workshop's "Undo" steps back through
    // images and stays on its own page.
    QMenu* edit = menuBar()->addMenu(tr("П&равка"));
    edit->addAction(undo_);
    edit->addAction(redo_);

    QMenu* help = menuBar()->addMenu(tr("&Помощь"));
    QAction* manual = help->addAction(tr("&Документация"), this, &MainWindow::openDocumentation);
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(tr("&О программе"), this, &MainWindow::showAbout);
    addLanguageMenu(help);
}

void MainWindow::addLanguageMenu(QMenu* help)
{
    // Written in both languages, and so translated: whoever opens it may not
    // read the one the program speaks.
    //: Keep both languages: a user who cannot read the program's language looks for it.
    QMenu* languages = help->addMenu(tr("Язык / &Language"));
    languages->setObjectName(QStringLiteral("languageMenu"));
    // The group is exclusive by default, so exactly one language stays checked.
    auto* group = new QActionGroup(languages);
    const QString choice = settings_.languageChoice();
    // With no remembered choice the mark goes on the running language. For example, with no choice
    // saved and Russian running, "Русский" is checked.
    const QString shown = choice.isEmpty() ? languageCode(activeLanguage()) : choice;
    for (const auto& [code, name] : {std::pair {"ru", "Русский"}, std::pair {"en", "English"}}) {
        QAction* action = languages->addAction(QString::fromUtf8(name));
        action->setCheckable(true);
        action->setChecked(shown == QLatin1String(code));
        action->setData(QString::fromLatin1(code));
        group->addAction(action);
    }
    // The choice is saved at once. The message appears only when it differs from the running
    // language: running Russian and picking "en" saves it and shows the note, while picking "ru"
    // again saves it silently.
    connect(group, &QActionGroup::triggered, this, [this](QAction* action) {
        const QString code = action->data().toString();
        settings_.setLanguageChoice(code);
        if (code != languageCode(activeLanguage()))
            QMessageBox::information(this, QGuiApplication::applicationDisplayName(),
                                     tr("Язык сменится при следующем запуске программы.\n"
                                        "The language will change when the program is started again."));
    });
}

// Returns a plain widget holding a row of buttons rather than a QToolBar. The caller places it in
// the window.
QWidget* MainWindow::buildToolBar()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel6"));
    panel->setFixedHeight(kToolBarHeight);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(1);

    // The preview button's name ends in 35, the same index of speedButtonsDown that saveDesign and
    // designReplaced set from preview_.
    const std::pair<QAction*, const char*> buttons[] = {
        {newSeal_, "SpeedButton41"},       {openParameters_, "SpeedButton39"},
        {saveParameters_, "SpeedButton36"}, {saveSealImage_, "SpeedButton37"},
        {print_, "SpeedButton38"},         {preview_, "SpeedButton35"},
    };
    for (const auto& [action, name] : buttons) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(name));
        // The default action drives the button's icon, tooltip, enabled state and checked state,
        // so the preview button stays down exactly as long as preview_ is checked.
        button->setDefaultAction(action);
        button->setAccessibleName(action->toolTip());
        button->setAutoRaise(true);
        button->setFixedSize(kToolButtonSide, kToolButtonSide);
        button->setIconSize(QSize(kToolPictureSide, kToolPictureSide));
        row->addWidget(button);
    }
    row->addStretch();
    return panel;
}

void MainWindow::openDocumentation()
{
    // Asking the desktop to open a missing file makes some desktops show an
    // error of their own, or nothing at all; the user is told here instead.
    const QString manual =
        documentationFile(QDir::currentPath(), QCoreApplication::applicationDirPath(), activeLanguage());
    // An empty path means documentationFile found no manual in any of the places the message
    // names.
    if (manual.isEmpty()) {
        showInputError(this, tr("Руководство «documentation.htm» не найдено ни в рабочей "
                                "папке, ни рядом с программой, ни среди установленных "
                                "документов."));
        return;
    }
    // openUrl gives false when the desktop cannot open the file. The user is then shown the path
    // that was found.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
        showInputError(this, tr("Не удалось открыть руководство «%1»: нет программы для "
                                "просмотра страниц.")
                                 .arg(QDir::toNativeSeparators(manual)));
}

void MainWindow::showAbout()
{
    // The same about window is shown and raised each time rather than a new one being made.
    about_->show();
    about_->raise();
    // So that Escape reaches it at once.
    about_->activateWindow();
}

} // namespace kalmor
