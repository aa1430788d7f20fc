/*
 * Drives a real MainWindow and checks what the user meets in it: caption, tabs, menus, tool bar,
 * geometry, keyboard handling, language choice and the private temporary directory each window
 * owns. Menu items are looked up by their shown text through menuNamed and menuItem, which strip
 * the mnemonic marker, so the expected texts are the Russian captions without '&'. Tests that read
 * persisted choices, such as the recent files and the language, reset them in UserSettings first,
 * because those values outlive a single test. Commands that would open dialogs are either
 * disconnected before their keys are sent or have their message boxes collected by
 * test::MessageBoxes.
 */
#include "app/application_title.h"
#include "app/main_window.h"
#include "files/design_file.h"
#include "panels/user_settings.h"
#include "gui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

#include <ostream>


namespace kalmor {
namespace {

// What a menu shows, without the mnemonic's marker.
QString shownText(const QAction* action)
{
    // Every '&' is removed, so a literal ampersand written as '&&' also disappears from the
    // compared text.
    return QString(action->text()).remove(u'&');
}

// Returns the first menu-bar menu whose shown title matches, or null when none does; menuItem
// relies on that null.
QMenu* menuNamed(const MainWindow& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && shownText(action) == title)
            return action->menu();
    }
    return nullptr;
}

// Looks only at the menu's direct actions, not at its submenus; returns null for an unknown menu
// or item, so callers assert on the result before using it.
QAction* menuItem(const MainWindow& window, const QString& menu, const QString& item)
{
    QMenu* m = menuNamed(window, menu);
    if (!m)
        return nullptr;
    for (QAction* action : m->actions()) {
        if (shownText(action) == item)
            return action;
    }
    return nullptr;
}

// The tool-bar buttons in the order the user sees them.
QList<QToolButton*> toolButtons(const MainWindow& window)
{
    QList<QToolButton*> buttons;
    // The tool bar is the widget named Panel6; if it or its layout is missing, the list comes back
    // empty and the size assertion in ToolBarButtonsWithHints reports it.
    auto* panel = window.findChild<QWidget*>(QStringLiteral("Panel6"));
    if (!panel || !panel->layout())
        return buttons;
    // Layout order, not child order, is the order on screen; layout items that are not tool
    // buttons, such as spacers, are skipped.
    for (int i = 0; i < panel->layout()->count(); ++i) {
        if (auto* b = qobject_cast<QToolButton*>(panel->layout()->itemAt(i)->widget()))
            buttons << b;
    }
    return buttons;
}

TEST(MainWindow, CaptionApplicationTitleAndVersion)
{
    // Called before the window is built, so the window is created with the application title
    // already in place.
    setApplicationTitle();
    MainWindow window;

    // The design's name comes first; an unsaved design has none yet.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Без имени[*] — Kalmor 0.83 Plus"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Kalmor 0.83"));
    auto* vers = window.findChild<QLabel*>(QStringLiteral("vers"));
    ASSERT_NE(vers, nullptr);
    EXPECT_EQ(vers->text(), QStringLiteral("0.83"));
    window.show();
    // The version label exists and carries its text, but it is not visible once the window is
    // shown.
    EXPECT_FALSE(vers->isVisible());
}

TEST(MainWindow, TabsInOrder)
{
    MainWindow window;
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Строки", "Параметры строк", "Центр", "Форма",
                                     "Создание и редактирование"}));

    // All five captions fit the fixed window: none is cut off behind scroll arrows.
    window.show();
    QApplication::processEvents();
    // Compares the last tab's right edge with the widget's last pixel column; a tab beyond it
    // would mean the bar needed scroll arrows.
    EXPECT_LE(tabs->tabBar()->tabRect(tabs->count() - 1).right(), tabs->width() - 1);
}

TEST(MainWindow, MenusListTheirItemsAndEnableOnlyWorkingOnes)
{
    // Other tests of this run may have left files to remember.
    UserSettings().setRecentFiles({});
    MainWindow window;
    QStringList menus;
    for (QAction* action : window.menuBar()->actions())
        menus << shownText(action);
    EXPECT_EQ(menus, (QStringList{"Файл", "Правка", "Помощь"}));

    // Undo, redo and the recent files wait until there is something to take.
    struct Item { const char* menu; const char* text; bool enabled; };
    // Within each menu the table's order is the expected order; the expected map is built from
    // this table, so an extra, missing or reordered item shows up as a map mismatch.
    const Item items[] = {
        {"Файл", "Создать новую печать", true},
        {"Файл", "Сохранить параметры", true},
        {"Файл", "Открыть параметры", true},
        {"Файл", "Последние файлы", false},
        {"Файл", "Сохранить рисунок печати", true},
        {"Файл", "Распечатать", true},
        {"Файл", "Предварительный просмотр", true},
        {"Файл", "Выход", true},
        {"Правка", "Отменить", false},
        {"Правка", "Повторить", false},
        {"Помощь", "Документация", true},
        {"Помощь", "О программе", true},
        {"Помощь", "Язык / Language", true},
    };
    std::map<QString, QStringList> shown;
    std::map<QString, QStringList> expected;
    for (const QString& menu : menus) {
        // Separators carry no text and are left out of the comparison.
        for (QAction* a : menuNamed(window, menu)->actions())
            if (!a->isSeparator()) shown[menu] << shownText(a);
    }
    for (const Item& item : items) {
        expected[QString::fromUtf8(item.menu)] << item.text;
        QAction* action = menuItem(window, item.menu, item.text);
        ASSERT_NE(action, nullptr) << item.text;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.text;
    }
    // Comparing the whole maps also catches items the table lacks, which the per-item lookup above
    // cannot.
    EXPECT_EQ(shown, expected);
}

TEST(MainWindow, ToolBarButtonsWithHints)
{
    MainWindow window;
    const QList<QToolButton*> buttons = toolButtons(window);
    const QStringList hints{"Создать новую печать", "Открыть параметры печати",
                            "Сохранить параметры печати", "Сохранить рисунок печати",
                            "Распечатать", "Предварительный просмотр"};
    // ASSERT rather than EXPECT, because the loop indexes both lists with the same i.
    ASSERT_EQ(buttons.size(), hints.size());
    for (int i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(hints[i].toStdString());
        EXPECT_EQ(buttons[i]->toolTip(), hints[i]);
        EXPECT_EQ(buttons[i]->size(), QSize(25, 25));
        EXPECT_FALSE(buttons[i]->icon().isNull());
        EXPECT_TRUE(buttons[i]->isEnabled());
        EXPECT_EQ(buttons[i]->accessibleName(), hints[i]);
        // Index 5 is the sixth button, the preview.
        EXPECT_EQ(buttons[i]->isCheckable(), i == 5) << "only the preview toggle stays down";
    }
    // Shared with the menu: the menu item and its button are one command.
    EXPECT_EQ(buttons[0]->defaultAction(), menuItem(window, "Файл", "Создать новую печать"));
    EXPECT_EQ(buttons[1]->defaultAction(), menuItem(window, "Файл", "Открыть параметры"));
    EXPECT_EQ(buttons[2]->defaultAction(), menuItem(window, "Файл", "Сохранить параметры"));
    EXPECT_EQ(buttons[3]->defaultAction(), menuItem(window, "Файл", "Сохранить рисунок печати"));
}

TEST(MainWindow, OpensAtTheClassicSizeCentredOnScreen)
{
    MainWindow window;
    window.show();
    QApplication::processEvents();

    // Below the menu bar: tool bar, tabs and status line fill exactly 504 x 408,
    // and the window shrinks no further.
    const int menuBottom = window.menuBar()->geometry().bottom() + 1;
    EXPECT_EQ(window.width(), 504);
    EXPECT_EQ(window.height() - menuBottom, 408);
    // A minimum equal to the opening size makes the classic size the smallest; a maximum above
    // 4000 only shows that the window is not fixed.
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_GT(window.maximumWidth(), 4000) << "resizable";
    EXPECT_GT(window.maximumHeight(), 4000);
    EXPECT_EQ(window.centralWidget()->y(), menuBottom);
    EXPECT_EQ(window.statusBar()->geometry().bottom() + 1, window.height());
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Panel6"))->height(), 32);

    const QRect screen = window.screen()->geometry();
    // The screen's centre minus half the window on each axis, with integer division: a 1920-wide
    // screen and a 504-wide window give x = 960 - 252 = 708.
    EXPECT_EQ(window.pos(), QPoint(screen.x() + screen.width() / 2 - window.width() / 2,
                                   screen.y() + screen.height() / 2 - window.height() / 2));
}

TEST(MainWindow, TheEditorsTakeTheRoomOfALargerWindow)
{
    MainWindow window;
    window.show();
    QApplication::processEvents();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    const QStringList editors{"Editor1", "Editor2", "editorc"};
    // Each page lays out its editors only while shown.
    auto editorArea = [&] {
        QSize area;
        // Pages 0 and 2 hold the editors; each is made current and its events processed so its
        // editors report their laid-out size.
        for (int page : {0, 2}) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            for (const QString& name : editors) {
                auto* editor = window.findChild<QWidget*>(name);
                // Only visible editors count, because the editors on the other page are hidden.
                if (editor->isVisible())
                    area += QSize(editor->width(), editor->height());
            }
        }
        return area;
    };
    const QSize classic = editorArea();
    window.resize(1200, 900);
    QApplication::processEvents();
    const QSize grown = editorArea();
    // The summed size of the visible editors has to grow by at least 300 in each dimension after
    // resizing to 1200 x 900.
    EXPECT_GE(grown.width() - classic.width(), 300);
    EXPECT_GE(grown.height() - classic.height(), 300);

    // The small controls keep their size; the shape canvas never stretches.
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Panel6"))->height(), 32);
    // A request for 100 x 100 is clamped by the minimum size.
    window.resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(window.size(), window.minimumSize()) << "never below the classic size";
}

TEST(MainWindow, EveryShortcutTriggersItsCommand)
{
    MainWindow window;
    struct Case {
        const char* menu;
        const char* item;
        QKeySequence keys;
    };
    // The preview appears twice, once for each of its two shortcuts, and each case gets a fresh
    // spy.
    const Case cases[] = {
        {"Файл", "Создать новую печать", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Файл", "Открыть параметры", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Файл", "Сохранить параметры", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Файл", "Распечатать", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Файл", "Предварительный просмотр", QKeySequence(Qt::Key_F5)},
        {"Файл", "Предварительный просмотр", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Файл", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Помощь", "Документация", QKeySequence(Qt::Key_F1)},
    };
    window.show();
    // Shortcuts fire only for the active window, so keys are sent only after activation is
    // confirmed.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Pressed where the user mostly is: typing in a text editor.
    auto* editor = window.findChild<QWidget*>(QStringLiteral("Editor1"));
    editor->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toString().toStdString());
        QAction* action = menuItem(window, c.menu, c.item);
        ASSERT_NE(action, nullptr) << c.item;
        // The commands themselves open dialogs or end the window; here only
        // whether the keys reach them counts.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        // The spy is attached after disconnecting, so it counts only the trigger caused by this
        // case's keys.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(editor, c.keys);
        EXPECT_EQ(triggered.count(), 1) << c.item;
    }
}

TEST(MainWindow, PagesTurnWithTheKeysFromInsideAnEditor)
{
    MainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    auto* editor = window.findChild<QWidget*>(QStringLiteral("Editor1"));
    editor->setFocus();
    struct Step {
        QKeySequence keys;
        int page;
    };
    // Starting from page 0, the keys go forward twice and back twice, then back past the first
    // page to the last (4) and forward past the last to 0 again, so turning wraps in both
    // directions.
    const Step steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 2},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 0},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 4},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 0},
    };
    // Taken before any keys are sent, so a Ctrl+Tab typed into the editor as a tab character would
    // show up as changed text.
    const QString before = window.document().upperLines.plainText();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys.toString().toStdString());
        // Keys go to whatever has focus now, because each page turn moves focus into the new page.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keySequence(focused, step.keys);
        EXPECT_EQ(tabs->currentIndex(), step.page);
        // The keys go on in the page turned to.
        EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(window.document().upperLines.plainText(), before) << "no tab typed";
}

TEST(MainWindow, TheLanguageChosenIsRememberedForTheNextStart)
{
    // Clears any stored choice, so the window starts in the language it speaks now, which the
    // check below expects to be Russian.
    UserSettings().setLanguageChoice({});
    MainWindow window;
    QMenu* languages = window.findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(languages->actions().size(), 2);
    QAction* russian = languages->actions().at(0);
    QAction* english = languages->actions().at(1);
    EXPECT_EQ(russian->text(), QStringLiteral("Русский"));
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    EXPECT_TRUE(russian->isChecked()) << "the language the program speaks now";

    // Collects the texts of message boxes shown while it lives, read back through texts().
    test::MessageBoxes boxes;
    english->trigger();
    EXPECT_EQ(UserSettings().languageChoice(), QStringLiteral("en"));
    // Switching away from the language in use shows exactly one notice that it applies after a
    // restart.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().constFirst().contains(QStringLiteral("next start"))
                || boxes.texts().constFirst().contains(QStringLiteral("started again")));
    russian->trigger();
    EXPECT_EQ(UserSettings().languageChoice(), QStringLiteral("ru"));
    // Going back to the language in use stores the choice but shows no second notice.
    EXPECT_EQ(boxes.texts().size(), 1) << "back to the language it speaks: nothing to wait for";
}

TEST(MainWindow, MenuMnemonicsDoNotClash)
{
    MainWindow window;
    auto mnemonics = [](const QList<QAction*>& actions) {
        QStringList letters;
        for (QAction* action : actions) {
            if (action->isSeparator())
                continue;
            // QKeySequence::mnemonic returns Alt plus the letter after '&', or an empty sequence
            // when the text has no marker.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(key.isEmpty()) << shownText(action).toStdString() << " has no mnemonic";
            letters << key.toString();
        }
        return letters;
    };
    // Takes the list by value, so removeDuplicates leaves the caller's list alone; an unchanged
    // size means no letter repeats.
    auto unique = [](QStringList letters) {
        const qsizetype all = letters.size();
        letters.removeDuplicates();
        return letters.size() == all;
    };
    // The top-level menus are compared with each other, then each menu's items among themselves;
    // the same letter may appear in different menus.
    EXPECT_TRUE(unique(mnemonics(window.menuBar()->actions())));
    for (QAction* menu : window.menuBar()->actions()) {
        SCOPED_TRACE(shownText(menu).toStdString());
        EXPECT_TRUE(unique(mnemonics(menu->menu()->actions())));
    }
}

TEST(MainWindow, TabChangeClearsStatusLine)
{
    MainWindow window;
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    window.setStatusText(QStringLiteral("X: 12 Y: 34"));
    ASSERT_EQ(window.statusText(), QStringLiteral("X: 12 Y: 34"));

    // Switching tabs in either direction empties the status text, whatever it held.
    tabs->setCurrentIndex(3);
    EXPECT_TRUE(window.statusText().isEmpty());
    window.setStatusText(QStringLiteral("50%"));
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(window.statusText().isEmpty());
}

// "New seal" re-reads the snapshot written at start-up, so it has to hold the
// start-up design, pointing at this window's own temporary directory.
TEST(MainWindow, StartUpWritesTheNewSealSnapshot)
{
    MainWindow window;
    ASSERT_TRUE(window.tempFiles().isValid());
    EXPECT_EQ(window.document().design.pictures.tempDir, window.tempFiles().dir());

    // The target starts as a rectangle, so reading back a circle proves the shape came from the
    // file.
    DesignDocument read = startupDocument();
    read.design.shapeKind = ShapeKind::Rectangle;
    QString error;
    ASSERT_TRUE(readDesignFile(window.tempFiles().newSealSnapshotPath(), read, &error))
        << error.toStdString();
    EXPECT_EQ(read.design.shapeKind, ShapeKind::Circle);
    EXPECT_EQ(read.controls, window.startupSnapshot().controls);
    EXPECT_EQ(read.design.lineStyles[1].topIndent, 0.2);
}

TEST(MainWindow, ClosingRemovesTemporaryDirectory)
{
    // Run with the about window both hidden and open; the directory has to be gone in either case.
    for (const bool aboutOpen : {false, true}) {
        SCOPED_TRACE(aboutOpen ? "about window open" : "about window hidden");
        MainWindow window;
        ASSERT_TRUE(window.tempFiles().isValid());
        const QString dir = window.tempFiles().dir();
        // Both files are created first, so the removal has to take a directory that is not empty.
        for (const QString& path : {window.tempFiles().newSealSnapshotPath(),
                                    window.tempFiles().scratchPath()}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        window.show();
        if (aboutOpen)
            menuItem(window, "Помощь", "О программе")->trigger();

        // Exiting hides the window and removes the directory while the window object still exists.
        menuItem(window, "Файл", "Выход")->trigger();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(QFileInfo::exists(dir));
    }
}

TEST(MainWindow, TwoWindowsKeepSeparateTemporaryDirectories)
{
    MainWindow first;
    MainWindow second;
    EXPECT_NE(first.tempFiles().dir(), second.tempFiles().dir());
    // chopped(1) removes the last character of dir(), taken here as its trailing slash, so
    // absolutePath yields the parent directory, which must be the system temporary directory.
    EXPECT_EQ(QFileInfo(first.tempFiles().dir().chopped(1)).absolutePath(),
              QFileInfo(QDir::tempPath()).absoluteFilePath())
        << "the private directory lives in the system's temporary directory";
}

} // namespace
} // namespace kalmor
