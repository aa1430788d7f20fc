/*
 * Tests what the application remembers between runs through UserSettings: the recent-files menu,
 * each dialog's last folder, the main and preview window places, and placementOnScreens, which
 * keeps a remembered rectangle only if a screen holds it. A window built in an inner block is gone
 * before the next one is made. So what the later window shows can come only from what the earlier
 * one left in the settings. The fixture's temporary folder holds the design files saved and
 * opened. The last test drops files on the main window and answers the question that follows.
 */
#include "app/live_preview.h"
#include "app/main_window.h"
#include "app/preview_window.h"
#include "panels/user_settings.h"
#include "app/window_placement.h"
#include "gui_test_support.h"
#include "panels/rich_text_editor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::child;

// Texts of the recent-files actions in menu order, with their "&n " prefixes.
QStringList recentItems(const MainWindow& window)
{
    QStringList items;
    for (QAction* action : child<QMenu>(window, "recentFilesMenu")->actions())
        items << action->text();
    return items;
}

// Matches on the text after the "&n " prefix by its suffix, so the number does not matter; gives
// nullptr when no item matches.
QAction* recentItem(const MainWindow& window, const QString& name)
{
    for (QAction* action : child<QMenu>(window, "recentFilesMenu")->actions()) {
        if (action->text().endsWith(u' ' + name))
            return action;
    }
    return nullptr;
}

TEST(WindowPlacement, ARememberedPlaceMustFitOnAScreenThatExistsNow)
{
    // Two screens side by side: the second starts at x = 1920 and ends at 3200.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* what;
        QRect remembered;
        bool kept;
    };
    // A place is kept only when it lies whole on one screen. For example, 1700 + 504 = 2204 runs
    // past 1920, and x = 3300 lies beyond 3200.
    const Case cases[] = {
        {"on the first screen", QRect(100, 100, 504, 450), true},
        {"on the second screen", QRect(2000, 500, 504, 450), true},
        {"across both screens", QRect(1700, 100, 504, 450), false},
        {"on a screen unplugged since", QRect(3300, 100, 504, 450), false},
        {"above every screen", QRect(100, -300, 504, 450), false},
        {"no place at all", QRect(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placementOnScreens(c.remembered, screens).has_value(), c.kept) << c.what;
    EXPECT_FALSE(placementOnScreens(QRect(0, 0, 10, 10), {}).has_value()) << "no screen";
}

class RememberedSettings : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(RememberedSettings, RecentFilesFollowSavesAndOpensAcrossRuns)
{
    {
        MainWindow window;
        // Saving 1 to 9 and then opening 3 gives the order 3, 9, 8, 7, 6, 5, 4, 2. Nine files
        // exceed the eight items kept, so 1, the oldest, drops out.
        for (int k = 1; k <= 9; ++k)
            ASSERT_TRUE(window.saveDesign(dir.filePath(QStringLiteral("%1.k80").arg(k))));
        ASSERT_TRUE(window.openDesign(dir.filePath(QStringLiteral("3.k80"))));
    }
    MainWindow next;
    const QStringList items = recentItems(next);
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items.first(), QStringLiteral("&1 3.k80")) << "the file opened last";
    EXPECT_EQ(items.at(1), QStringLiteral("&2 9.k80"));
    EXPECT_EQ(items.last(), QStringLiteral("&8 2.k80")) << "the oldest beyond eight are gone";

    // A chosen file opens; one that has gone is taken off, with a message.
    recentItem(next, QStringLiteral("9.k80"))->trigger();
    EXPECT_EQ(next.designPath(), dir.filePath(QStringLiteral("9.k80")));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("4.k80"))));
    // Catches the message boxes shown from here on, so the test can read them instead of blocking.
    test::MessageBoxes boxes;
    recentItem(next, QStringLiteral("4.k80"))->trigger();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().constFirst().contains(QStringLiteral("4.k80")));
    EXPECT_FALSE(recentItems(next).join(u' ').contains(QStringLiteral("4.k80")));
    // The missing file is removed from the stored settings as well as from the menu.
    EXPECT_FALSE(UserSettings().recentFiles().join(u' ').contains(QStringLiteral("4.k80")));
}

TEST_F(RememberedSettings, EachDialogKeepsItsOwnLastFolderWhileItExists)
{
    QDir(dir.path()).mkdir(QStringLiteral("pictures"));
    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    {
        UserSettings settings;
        // A file path is given, and lastFolder returns the folder it lies in.
        settings.setLastFolderOf(QStringLiteral("design"), dir.filePath(QStringLiteral("a.k80")));
        settings.setLastFolderOf(QStringLiteral("picture"), pictures + QStringLiteral("/emblem.bmp"));
    }
    UserSettings next;
    EXPECT_EQ(next.lastFolder(QStringLiteral("design")), dir.path());
    EXPECT_EQ(next.lastFolder(QStringLiteral("picture")), pictures);
    EXPECT_TRUE(next.lastFolder(QStringLiteral("sealImage")).isEmpty());
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    EXPECT_TRUE(next.lastFolder(QStringLiteral("picture")).isEmpty()) << "a folder gone since is no start";
}

TEST_F(RememberedSettings, TheWindowOpensWhereItWasLeftWhenThatFitsTheScreen)
{
    QPoint left;
    QSize classic;
    {
        MainWindow window;
        // The size a window takes here before this test moves or resizes it.
        classic = window.size();
        window.show();
        window.move(40, 30);
        window.resize(700, 520);
        // Gives the window system time to apply the move and resize before the place is read.
        QTest::qWait(50);
        left = window.pos();
        window.close();
    }
    {
        MainWindow window;
        EXPECT_EQ(window.pos(), left);
        EXPECT_EQ(window.size(), QSize(700, 520)) << "the size is kept too";
        EXPECT_FALSE(window.windowState().testFlag(Qt::WindowMaximized));
        window.show();
        // The window is closed while maximised, so the next one opens maximised.
        window.showMaximized();
        QTest::qWait(50);
        window.close();
    }
    {
        MainWindow window;
        EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    }
    // An older run's smaller window opens at the classic size.
    UserSettings().setWindowMaximised(QStringLiteral("main"), false);
    UserSettings().setWindowGeometry(QStringLiteral("main"), QRect(40, 30, 300, 200));
    {
        MainWindow window;
        EXPECT_EQ(window.size(), classic);
    }
    // A place far from every screen is dropped. The new window only has to meet the primary
    // screen's available area.
    UserSettings().setWindowGeometry(QStringLiteral("main"), QRect(20000, 20000, 504, 450));
    MainWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(QRect(window.pos(), window.size()))) << "off every screen: placed anew";
}

TEST_F(RememberedSettings, ThePreviewOpensWhereAndAsLargeAsItWasLeft)
{
    QRect left;
    {
        MainWindow window;
        window.show();
        QString refusal;
        // Pressing the preview button shows the preview window; on failure, refusal holds the
        // reason.
        ASSERT_TRUE(window.livePreview()->setButtonDown(true, &refusal)) << refusal.toStdString();
        PreviewWindow* preview = window.livePreview()->window();
        preview->resize(320, 300);
        preview->move(60, 50);
        QTest::qWait(50);
        left = QRect(preview->pos(), preview->size());
        window.close();
    }
    MainWindow window;
    window.show();
    QString refusal;
    ASSERT_TRUE(window.livePreview()->setButtonDown(true, &refusal)) << refusal.toStdString();
    const PreviewWindow* preview = window.livePreview()->window();
    EXPECT_EQ(QRect(preview->pos(), preview->size()), left);
}

TEST_F(RememberedSettings, ADroppedDesignOpensAfterTheQuestion)
{
    const QString path = dir.filePath(QStringLiteral("dropped.k80"));
    {
        MainWindow other;
        ASSERT_TRUE(other.saveDesign(path));
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});

    struct Case {
        const char* answer;
        bool opened;
    };
    // Typing makes the design changed, so the drop asks once. "Отмена" keeps the typed word and
    // leaves no path; "Не сохранять" opens the dropped file.
    for (const Case c : {Case{"Отмена", false}, Case{"Не сохранять", true}}) {
        MainWindow window;
        auto* upper = child<RichTextEditor>(window, "Editor1");
        upper->setFocus();
        test::typeText(upper, QStringLiteral("РОМАШКА"));

        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        test::AnswerWith answers(QString::fromUtf8(c.answer));
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QTest::qWait(100);
        EXPECT_EQ(answers.texts().size(), 1) << c.answer;
        EXPECT_EQ(window.designPath(), c.opened ? path : QString()) << c.answer;
        // The dropped file was saved from a fresh window, so opening it empties the upper lines,
        // while cancelling keeps the typed word.
        EXPECT_EQ(window.document().upperLines.isEmpty(), c.opened) << c.answer;
    }

    MainWindow window;
    QMimeData picture;
    // A picture file is refused at drag enter, before any drop.
    picture.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("emblem.bmp")))});
    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &other);
    EXPECT_FALSE(other.isAccepted()) << "only design files are taken";
}

} // namespace
} // namespace kalmor
